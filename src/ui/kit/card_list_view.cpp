#include "kit/card_list_view.h"

#include "kit/icon_tile.h"
#include "palette.h"

#include <qdrawutil.h>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

namespace {

const QColor border(0xE2, 0xE8, 0xF0);
const QColor titleColor(0x0F, 0x17, 0x2A);
const QColor mutedColor(0x64, 0x74, 0x8B);
const QColor focusColor(0x25, 0x63, 0xEB);

// A card's rounded background, drawn once per look and stretched in nine patches: filling a
// wide antialiased rounded rectangle for every card on every frame costs far more.
QPixmap cardBackground(bool hovered, bool focused, qreal ratio)
{
    static QHash<int, QPixmap> cache;
    const int key = (hovered ? 1 : 0) | (focused ? 2 : 0) | (int(ratio * 4) << 2);
    QPixmap& pixmap = cache[key];
    if (pixmap.isNull()) {
        const int size = 48;
        pixmap = QPixmap(int(size * ratio), int(size * ratio));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(focused ? focusColor : border, focused ? 2 : 1));
        painter.setBrush(hovered ? QColor(0xF8, 0xFA, 0xFC) : QColor(Qt::white));
        const qreal inset = focused ? 1 : 0.5;
        painter.drawRoundedRect(QRectF(0, 0, size, size).adjusted(inset, inset, -inset, -inset), 14, 14);
    }
    return pixmap;
}

} // namespace

CardDelegate::CardDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
{}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect cardRect = option.rect.adjusted(0, 0, 0, -gap);
    const QRectF card(cardRect);
    paintBackground(painter, cardRect, option.state & QStyle::State_MouseOver, option.state & QStyle::State_HasFocus);

    qreal left = card.left() + 14;
    const QVariant iconValue = index.data(CardRoles::IconName);
    if (iconValue.isValid()) {
        const QColor color = index.data(CardRoles::IconColor).value<QColor>();
        const QRectF tile(left, card.center().y() - 22, 44, 44);
        painter->setPen(Qt::NoPen);
        painter->setBrush(IconTile::tileColor(color.isValid() ? color : focusColor));
        painter->drawRoundedRect(tile, 12, 12);
        painter->setPen(color.isValid() ? color : focusColor);
        painter->setFont(IconFont::font(24));
        painter->drawText(tile, Qt::AlignCenter, IconFont::glyph(Icon(iconValue.toInt())));
        left = tile.right() + 12;
    }

    qreal right = card.right() - 14;
    const QString badge = index.data(CardRoles::BadgeText).toString();
    QFont font = option.font;
    if (!badge.isEmpty()) {
        QFont badgeFont = font;
        badgeFont.setBold(true);
        badgeFont.setPixelSize(12);
        const QFontMetricsF metrics(badgeFont);
        const qreal width = std::min<qreal>(metrics.horizontalAdvance(badge) + 20, 140);
        const QRectF pill(right - width, card.center().y() - 12, width, 24);
        const QColor color = index.data(CardRoles::BadgeColor).value<QColor>();
        QColor fill = color.isValid() ? color : mutedColor;
        fill.setAlphaF(0.12f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(pill, 12, 12);
        painter->setFont(badgeFont);
        painter->setPen(color.isValid() ? color : mutedColor);
        painter->drawText(pill.adjusted(10, 0, -10, 0), Qt::AlignCenter,
                          metrics.elidedText(badge, Qt::ElideRight, pill.width() - 20));
        right = pill.left() - 10;
    }

    const bool unread = index.data(CardRoles::Unread).toBool();
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPixelSize(15);
    QFont smallFont = font;
    smallFont.setPixelSize(13);
    const QString caption = index.data(CardRoles::Caption).toString();
    const qreal width = std::max<qreal>(0, right - left);
    const qreal top = card.top() + (caption.isEmpty() ? 18 : 10);

    painter->setFont(titleFont);
    painter->setPen(titleColor);
    const QFontMetricsF titleMetrics(titleFont);
    painter->drawText(QRectF(left, top, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(CardRoles::Title).toString(), Qt::ElideRight, width));
    painter->setFont(smallFont);
    painter->setPen(mutedColor);
    const QFontMetricsF smallMetrics(smallFont);
    painter->drawText(QRectF(left, top + 22, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      smallMetrics.elidedText(index.data(CardRoles::Subtitle).toString(), Qt::ElideRight, width));
    if (!caption.isEmpty()) {
        painter->drawText(QRectF(left, top + 42, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
                          smallMetrics.elidedText(caption, Qt::ElideRight, width));
    }
    if (unread) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(focusColor);
        painter->drawEllipse(QPointF(card.right() - 8, card.top() + 8), 4, 4);
    }
    painter->restore();
}

void CardDelegate::paintBackground(QPainter* painter, const QRect& card, bool hovered, bool focused)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    qDrawBorderPixmap(painter, card, QMargins(16, 16, 16, 16), cardBackground(hovered, focused, ratio));
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The width is the viewport's, given when the card is drawn.
    return {1, cardHeight + gap};
}

CardListView::CardListView(QWidget* parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("cardList"));
    setItemDelegate(new CardDelegate(this));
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
    QPalette page = palette();
    page.setColor(QPalette::Base, QColor::fromRgba(Palette::pageBackground));
    setPalette(page);
    viewport()->setAutoFillBackground(true);
    connect(this, &QListView::clicked, this, &CardListView::cardActivated);
}

void CardListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        Q_EMIT cardActivated(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void CardListView::setFitsContent(bool fits)
{
    m_fitsContent = fits;
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, fits ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    updateGeometry();
}

int CardListView::contentHeight() const
{
    return model() ? model()->rowCount(rootIndex()) * (CardDelegate::cardHeight + CardDelegate::gap) : 0;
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
