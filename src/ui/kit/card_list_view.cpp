#include "kit/card_list_view.h"

#include "kit/icon_tile.h"
#include "kit/kit_accessibility.h"
#include "kit/theme.h"
#include "palette.h"

#include <QCache>
#include <qdrawutil.h>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>

namespace {

constexpr qreal inset = 14;
constexpr qreal tileSize = 44;
constexpr qreal chevronSize = 20;
constexpr qreal titleHeight = 22;
constexpr qreal lineHeight = 19;

QColor colour(quint32 argb)
{
    return QColor::fromRgba(argb);
}

// A card's rounded background, drawn once per look and stretched in nine patches: filling a
// wide antialiased rounded rectangle for every card on every frame costs far more.
QPixmap cardBackground(bool hovered, bool focused, bool chosen, qreal ratio)
{
    static QHash<int, QPixmap> cache;
    const bool dark = Palette::currentScheme() == Palette::Scheme::dark;
    const int key = (hovered ? 1 : 0) | (focused ? 2 : 0) | (chosen ? 4 : 0) | (dark ? 8 : 0) | (int(ratio * 4) << 4);
    QPixmap& pixmap = cache[key];
    if (pixmap.isNull()) {
        const int size = 48;
        pixmap = QPixmap(int(size * ratio), int(size * ratio));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool outlined = focused || chosen;
        painter.setPen(QPen(colour(outlined ? Palette::current().blue : Palette::current().border), focused ? 2 : 1));
        painter.setBrush(colour(hovered || chosen ? Palette::current().blueSoft : Palette::current().surface));
        const qreal edge = focused ? 1 : 0.5;
        painter.drawRoundedRect(QRectF(0, 0, size, size).adjusted(edge, edge, -edge, -edge), 14, 14);
    }
    return pixmap;
}

QFont sized(QFont font, int pixels, QFont::Weight weight = QFont::Normal)
{
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QFont titleFont(const QFont& base)
{
    return sized(base, 15, QFont::Bold);
}

QFont lineFont(const QFont& base)
{
    return sized(base, 13);
}

QFont statusFont(const QFont& base)
{
    return sized(base, 13, QFont::DemiBold);
}

QFont badgeFont(const QFont& base)
{
    return sized(base, 12, QFont::Bold);
}

} // namespace

CardDelegate::CardDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
{}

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
        const QFontMetricsF metrics(badgeFont(option.font));
        const qreal width = std::min<qreal>(metrics.horizontalAdvance(badge) + 20, 140);
        parts.badge = QRectF(right - width, card.center().y() - 12, width, 24);
        parts.badgeText = metrics.elidedText(badge, Qt::ElideRight, width - 20);
        right = parts.badge.left() - 10;
    }

    const qreal width = std::max<qreal>(0, right - left);
    const QString caption = index.data(CardRoles::Caption).toString();
    const QString status = index.data(CardRoles::StatusText).toString();
    const qreal block =
        titleHeight + lineHeight + (caption.isEmpty() ? 0 : lineHeight) + (status.isEmpty() ? 0 : lineHeight);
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

void CardDelegate::fadeUnlessEnabled(QPainter* painter, const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_Enabled)) {
        painter->setOpacity(0.5);
    }
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    fadeUnlessEnabled(painter, option);
    const Parts parts = this->parts(option, index);
    paintBackground(painter, parts.card.toRect(), option.state & QStyle::State_MouseOver,
                    option.state & QStyle::State_HasFocus, option.state & QStyle::State_Selected);

    const QColor muted = colour(Palette::current().secondaryText);
    if (!parts.tile.isEmpty()) {
        QColor color = index.data(CardRoles::IconColor).value<QColor>();
        color = color.isValid() ? color : colour(Palette::current().blue);
        painter->setPen(Qt::NoPen);
        painter->setBrush(IconTile::tileColor(color));
        painter->drawRoundedRect(parts.tile, 12, 12);
        painter->setPen(color);
        painter->setFont(IconFont::font(24));
        painter->drawText(parts.tile, Qt::AlignCenter, IconFont::glyph(Icon(index.data(CardRoles::IconName).toInt())));
    }
    if (!parts.chevron.isEmpty()) {
        painter->setPen(muted);
        painter->setFont(IconFont::font(int(chevronSize)));
        painter->drawText(parts.chevron, Qt::AlignCenter, IconFont::glyph(Icon::chevronRight));
    }
    if (!parts.badge.isEmpty()) {
        QColor color = index.data(CardRoles::BadgeColor).value<QColor>();
        color = color.isValid() ? color : muted;
        QColor fill = color;
        fill.setAlphaF(0.12f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(parts.badge, 12, 12);
        painter->setFont(badgeFont(option.font));
        painter->setPen(color);
        painter->drawText(parts.badge.adjusted(10, 0, -10, 0), Qt::AlignCenter, parts.badgeText);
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

void CardDelegate::paintBackground(QPainter* painter, const QRect& card, bool hovered, bool focused, bool chosen)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The cards of a list share their size: stretched once for it, each card is then one plain copy.
    // The last few sizes are kept, so that a resize dragged across many widths keeps no more.
    static QCache<QString, QPixmap> stretched(8);
    const QString key = QStringLiteral("%1x%2:%3:%4:%5")
                            .arg(card.width())
                            .arg(card.height())
                            .arg((hovered ? 1 : 0) | (focused ? 2 : 0) | (chosen ? 4 : 0))
                            .arg(ratio)
                            .arg(Palette::currentScheme() == Palette::Scheme::dark ? 1 : 0);
    QPixmap* sized = stretched.object(key);
    if (!sized) {
        sized = new QPixmap(card.size() * ratio);
        sized->setDevicePixelRatio(ratio);
        sized->fill(Qt::transparent);
        QPainter stretch(sized);
        qDrawBorderPixmap(&stretch, QRect(QPoint(0, 0), card.size()), QMargins(16, 16, 16, 16),
                          cardBackground(hovered, focused, chosen, ratio));
        stretch.end();
        stretched.insert(key, sized);
    }
    painter->drawPixmap(card.topLeft(), *sized);
}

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
    const QPersistentModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after != before) {
        Q_EMIT cardMoved(after);
        return;
    }
    const bool down = event->key() == Qt::Key_Down;
    if ((down || event->key() == Qt::Key_Up) && before.isValid() && event->modifiers() == Qt::NoModifier) {
        Q_EMIT endReached(down);
    }
}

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

QSize CardListView::minimumSizeHint() const
{
    return m_fitsContent ? sizeHint() : QListView::minimumSizeHint();
}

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

void revealInPage(QAbstractItemView* view, const QModelIndex& index)
{
    if (!index.isValid()) {
        return;
    }
    for (QWidget* parent = view->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(parent); page && page->widget()) {
            const QRect item = view->visualRect(index);
            const QPoint centre = view->viewport()->mapTo(page->widget(), item.center());
            page->ensureVisible(centre.x(), centre.y(), item.width() / 2, item.height() / 2 + CardDelegate::gap);
            return;
        }
    }
}
