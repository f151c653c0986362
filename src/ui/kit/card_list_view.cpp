/*
 * Paints each row of a list as a card, without a widget per row. CardDelegate::parts() turns a
 * row's data and rectangle into places and shortened texts, and paint() draws from those. All rows
 * share the delegate's one row height, on which the uniform layout and contentHeight() rest.
 * CardListView reports clicks and Return as cardActivated; in its fits-content mode it grows to
 * hold all its cards and leaves the scrolling to the page around it, which revealInPage() moves.
 */
#include "kit/card_list_view.h"

#include "kit/card_painter.h"
#include "kit/kit_accessibility.h"
#include "kit/theme.h"
#include "kit/type_scale.h"
#include "palette.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>

namespace {

// Device-independent pixels. The line heights are fixed and do not follow the fonts below, so a
// larger type size needs larger values here.
constexpr qreal inset = 14;
constexpr qreal tileSize = 44;
constexpr qreal chevronSize = 20;
constexpr qreal titleHeight = 22;
constexpr qreal lineHeight = 19;
constexpr qreal badgePadding = 10;

QColor colour(quint32 argb)
{
    return QColor::fromRgba(argb);
}

// parts() shortens texts with these fonts and paint() draws with them; were the two to differ,
// text would overrun its place or be cut early.
QFont titleFont(const QFont& base)
{
    return TypeScale::font(base, TypeScale::Size::emphasis, QFont::Bold);
}

QFont lineFont(const QFont& base)
{
    return TypeScale::font(base, TypeScale::Size::body);
}

QFont statusFont(const QFont& base)
{
    return TypeScale::font(base, TypeScale::Size::body, QFont::DemiBold);
}

QFont badgeFont(const QFont& base)
{
    return TypeScale::font(base, TypeScale::Size::caption, QFont::Bold);
}

} // namespace

CardDelegate::CardDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
{}

// Works inwards from both edges: the tile takes from the left, chevron and badge from the right,
// and the text gets the rest. A card 400 wide with tile and chevron but no badge leaves 70 to 358,
// so 288 for text. An optional part without data keeps its empty rectangle, which paint() takes as
// nothing to draw.
CardDelegate::Parts CardDelegate::parts(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Parts parts;
    parts.card = QRectF(option.rect.adjusted(0, 0, 0, -gap));
    const QRectF& card = parts.card;
    qreal left = card.left() + inset;
    if (index.data(CardRoles::IconName).isValid()) {
        parts.tile = QRectF(left, card.center().y() - tileSize / 2, tileSize, tileSize);
        left = parts.tile.right() + 12;
    }
    qreal right = card.right() - inset;
    if (index.data(CardRoles::Opens).toBool()) {
        parts.chevron = QRectF(right - chevronSize, card.center().y() - chevronSize / 2, chevronSize, chevronSize);
        right = parts.chevron.left() - 8;
    }
    const QString badge = index.data(CardRoles::BadgeText).toString();
    if (!badge.isEmpty()) {
        const QFont font = badgeFont(option.font);
        // At most 140 wide, so a long badge cannot crowd out the title; its text then gets 140 - 2
        // * 10 = 120.
        const qreal width = std::min<qreal>(CardPainter::pillWidth(badge, font, badgePadding), 140);
        parts.badge = QRectF(right - width, card.center().y() - 12, width, 24);
        parts.badgeText = QFontMetricsF(font).elidedText(badge, Qt::ElideRight, width - 2 * badgePadding);
        right = parts.badge.left() - 10;
    }

    const qreal width = std::max<qreal>(0, right - left);
    const QString caption = index.data(CardRoles::Caption).toString();
    const QString status = index.data(CardRoles::StatusText).toString();
    // Title and subtitle count even when empty, caption and status only when present: 41 high
    // without those two, 79 with both.
    const qreal block =
        titleHeight + lineHeight + (caption.isEmpty() ? 0 : lineHeight) + (status.isEmpty() ? 0 : lineHeight);
    // A whole pixel, as an odd height would otherwise put the text on half pixels and blur it.
    qreal top = std::round(card.center().y() - block / 2);
    parts.title = QRectF(left, top, width, titleHeight);
    parts.titleText = QFontMetricsF(titleFont(option.font))
                          .elidedText(index.data(CardRoles::Title).toString(), Qt::ElideRight, width);
    top += titleHeight;
    const QFontMetricsF lines(lineFont(option.font));
    parts.subtitle = QRectF(left, top, width, lineHeight);
    parts.subtitleText = lines.elidedText(index.data(CardRoles::Subtitle).toString(), Qt::ElideRight, width);
    top += lineHeight;
    if (!caption.isEmpty()) {
        parts.caption = QRectF(left, top, width, lineHeight);
        parts.captionText = lines.elidedText(caption, Qt::ElideRight, width);
        top += lineHeight;
    }
    if (!status.isEmpty()) {
        parts.status = QRectF(left, top, width, lineHeight);
        parts.statusText = QFontMetricsF(statusFont(option.font)).elidedText(status, Qt::ElideRight, width);
    }
    return parts;
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The same painter goes on to the next row, so the fade, pens and fonts set here must not
    // outlast this one.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    CardPainter::fadeUnlessEnabled(painter, option);
    const Parts parts = this->parts(option, index);
    CardPainter::paintCard(painter, parts.card.toRect(),
                           CardPainter::look(option.state & QStyle::State_MouseOver,
                                             option.state & QStyle::State_HasFocus,
                                             option.state & QStyle::State_Selected));

    const QColor muted = colour(Palette::current().secondaryText);
    if (!parts.tile.isEmpty()) {
        // A model that gives no colour yields an invalid QColor, and the palette's blue stands in;
        // badge and status fall back to the muted colour.
        const QColor color = index.data(CardRoles::IconColor).value<QColor>();
        CardPainter::paintIconTile(painter, parts.tile, Icon(index.data(CardRoles::IconName).toInt()),
                                   color.isValid() ? color : colour(Palette::current().blue));
    }
    if (!parts.chevron.isEmpty()) {
        painter->setPen(muted);
        painter->setFont(IconFont::font(int(chevronSize)));
        painter->drawText(parts.chevron, Qt::AlignCenter, IconFont::glyph(Icon::chevronRight));
    }
    if (!parts.badge.isEmpty()) {
        const QColor color = index.data(CardRoles::BadgeColor).value<QColor>();
        CardPainter::paintPill(painter, parts.badge, parts.badgeText, color.isValid() ? color : muted,
                               badgeFont(option.font), badgePadding);
    }

    const auto line = Qt::AlignLeft | Qt::AlignVCenter;
    painter->setFont(titleFont(option.font));
    painter->setPen(colour(Palette::current().text));
    painter->drawText(parts.title, line, parts.titleText);
    painter->setFont(lineFont(option.font));
    painter->setPen(muted);
    painter->drawText(parts.subtitle, line, parts.subtitleText);
    if (!parts.caption.isEmpty()) {
        painter->drawText(parts.caption, line, parts.captionText);
    }
    if (!parts.status.isEmpty()) {
        const QColor color = index.data(CardRoles::StatusColor).value<QColor>();
        painter->setFont(statusFont(option.font));
        painter->setPen(color.isValid() ? color : muted);
        painter->drawText(parts.status, line, parts.statusText);
    }
    if (index.data(CardRoles::Unread).toBool()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour(Palette::current().blue));
        painter->drawEllipse(QPointF(parts.card.right() - 8, parts.card.top() + 8), 4, 4);
    }
    painter->restore();
}

// Reads nothing from the row, as uniform item sizes require: the view measures one item and uses
// that height for all.
QSize CardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The width is the viewport's, given when the card is drawn.
    return {1, rowHeight()};
}

CardListView::CardListView(QWidget* parent)
    : QListView(parent)
    , m_delegate(new CardDelegate(this))
{
    setObjectName(QStringLiteral("cardList"));
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    // A top-to-bottom list gives every item the viewport's width when it is drawn, and uniform items
    // keep their heights, so a resize needs no new layout of every row (10,000 rows cost several
    // milliseconds each time).
    setResizeMode(QListView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setSpacing(0);
    // An opaque page background set through the palette: scrolling then moves what is drawn and
    // paints only the strip that came into sight (a transparent or style-sheet background repaints
    // the whole view on every step).
    Theme::follow(this, [this] {
        QPalette page = palette();
        page.setColor(QPalette::Base, colour(Palette::current().pageBackground));
        setPalette(page);
        // The style sheet keeps the palette the viewport had when first polished: it is told too.
        viewport()->setPalette(page);
    });
    viewport()->setAutoFillBackground(true);
    connect(this, &QListView::clicked, this, &CardListView::cardActivated);
    KitAccessibility::install();
}

// Ignores an invalid index or one of another model. The card becomes current before the signal, so
// a receiver already finds it in currentIndex().
void CardListView::activateItem(const QModelIndex& index)
{
    if (!index.isValid() || index.model() != model()) {
        return;
    }
    setCurrentIndex(index);
    Q_EMIT cardActivated(index);
}

void CardListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        Q_EMIT cardActivated(currentIndex());
        event->accept();
        return;
    }
    // Persistent, because slots run during the key press may change the model and leave a plain
    // index stale.
    const QPersistentModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after != before) {
        Q_EMIT cardMoved(after);
        return;
    }
    // An arrow that moved nothing has met the end of the list: Down on the last card gives
    // endReached(true), Up on the first gives false. With no card current beforehand, or with a
    // modifier held, nothing is reported.
    const bool down = event->key() == Qt::Key_Down;
    if ((down || event->key() == Qt::Key_Up) && before.isValid() && event->modifiers() == Qt::NoModifier) {
        Q_EMIT endReached(down);
    }
}

// When fitting, the fixed policy makes a layout keep to the height of sizeHint(), which holds
// every card, so the scroll bar has no use.
void CardListView::setFitsContent(bool fits)
{
    m_fitsContent = fits;
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, fits ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    updateGeometry();
}

void CardListView::setCardHeight(int height)
{
    m_delegate->setCardHeight(height);
    // Uniform items keep the height they were measured with until the items are laid out anew.
    doItemsLayout();
    updateGeometry();
}

// Rows times row height is enough because the spacing is 0: 5 rows of 90 give 450. Without a model
// it is 0.
int CardListView::contentHeight() const
{
    return model() ? model()->rowCount(rootIndex()) * m_delegate->rowHeight() : 0;
}

QSize CardListView::sizeHint() const
{
    if (!m_fitsContent) {
        return QListView::sizeHint();
    }
    return {QListView::sizeHint().width(), contentHeight() + 2 * frameWidth()};
}

// When fitting, the minimum equals the hint: a squeezed list would hide cards with no scroll bar
// to reach them.
QSize CardListView::minimumSizeHint() const
{
    return m_fitsContent ? sizeHint() : QListView::minimumSizeHint();
}

// The fitted height depends on the row count, so changes to the rows ask the layout for a new
// size. Null is accepted and leaves the list without a model.
void CardListView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    if (!model) {
        return;
    }
    connect(model, &QAbstractItemModel::modelReset, this, &QWidget::updateGeometry);
    connect(model, &QAbstractItemModel::layoutChanged, this, &QWidget::updateGeometry);
    connect(model, &QAbstractItemModel::rowsInserted, this, &QWidget::updateGeometry);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &QWidget::updateGeometry);
}

void CardListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    if (m_fitsContent) {
        revealInPage(this, current);
    }
}

// Looks upwards for the nearest QScrollArea that holds a page and scrolls only that one; without
// one nothing happens.
void revealInPage(QAbstractItemView* view, const QModelIndex& index)
{
    if (!index.isValid()) {
        return;
    }
    for (QWidget* parent = view->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(parent); page && page->widget()) {
            const QRect item = view->visualRect(index);
            const QPoint centre = view->viewport()->mapTo(page->widget(), item.center());
            // The margins reach half the card each way from its centre, so the whole card comes
            // into sight where the page has room, with the gap above and below to spare.
            page->ensureVisible(centre.x(), centre.y(), item.width() / 2, item.height() / 2 + CardDelegate::gap);
            return;
        }
    }
}
