#include "screens/apps/app_grid_view.h"

#include "kit/card_list_view.h"
#include "kit/icon_font.h"
#include "kit/icon_tile.h"
#include "palette.h"
#include "screens/apps/app_card_model.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>

namespace {

// Up to the number of lines of the text that fit the width, the last one ending in an ellipsis.
QStringList wrapped(const QString& text, const QFont& font, qreal width, int lines)
{
    QStringList result;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        result.append(text.mid(line.textStart(), line.textLength()).trimmed());
        if (i == lines - 1 && line.textStart() + line.textLength() < text.size()) {
            result.last() = QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
        }
    }
    layout.endLayout();
    return result;
}

} // namespace

void AppCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(0, 0, -gap, -gap);
    CardDelegate::paintBackground(painter, card, option.state & QStyle::State_MouseOver,
                                  option.state & QStyle::State_HasFocus);

    const QRectF inner = QRectF(card).adjusted(16, 16, -16, -16);
    const QColor color = index.data(AppCardModel::Color).value<QColor>();
    const QRectF tile(inner.left(), inner.top(), 44, 44);
    painter->setPen(Qt::NoPen);
    painter->setBrush(IconTile::tileColor(color));
    painter->drawRoundedRect(tile, 12, 12);
    painter->setPen(color);
    painter->setFont(IconFont::font(24));
    painter->drawText(tile, Qt::AlignCenter, IconFont::glyph(Icon(index.data(AppCardModel::IconName).toInt())));

    qreal top = tile.bottom() + 12;
    const qreal width = inner.width();
    QFont small = option.font;
    small.setPixelSize(12);
    const QFontMetricsF smallMetrics(small);
    const QString category = index.data(AppCardModel::Category).toString();
    painter->setPen(QColor::fromRgba(Palette::grey));
    if (!category.isEmpty()) {
        painter->setFont(small);
        painter->drawText(QRectF(inner.left(), top, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
                          smallMetrics.elidedText(category, Qt::ElideRight, width));
        top += 20;
    }
    QFont title = option.font;
    title.setPixelSize(15);
    title.setBold(true);
    painter->setFont(title);
    painter->setPen(QColor::fromRgba(Palette::text));
    painter->drawText(QRectF(inner.left(), top, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(title).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
    top += 24;
    QFont body = option.font;
    body.setPixelSize(13);
    painter->setFont(body);
    painter->setPen(QColor::fromRgba(Palette::grey));
    const qreal lineHeight = QFontMetricsF(body).lineSpacing();
    for (const QString& line : wrapped(index.data(AppCardModel::Description).toString(), body, width, 2)) {
        if (top + lineHeight > inner.bottom() + 4) {
            break;
        }
        painter->drawText(QRectF(inner.left(), top, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += lineHeight;
    }
    painter->restore();
}

QSize AppCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (const auto* view = qobject_cast<const QListView*>(parent()); view && view->gridSize().isValid()) {
        return view->gridSize();
    }
    return QStyledItemDelegate::sizeHint(option, index);
}

AppGridView::AppGridView(QWidget* parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("appGrid"));
    setAccessibleName(QStringLiteral("Aplikasi Saya"));
    setItemDelegate(new AppCardDelegate(this));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setUniformItemSizes(true);
    setSpacing(0);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    QPalette page = palette();
    page.setColor(QPalette::Base, QColor::fromRgba(Palette::pageBackground));
    setPalette(page);
    viewport()->setAutoFillBackground(true);
    connect(this, &QListView::clicked, this, &AppGridView::cardActivated);
}

int AppGridView::columnsFor(int width)
{
    return std::max(2, (width + AppCardDelegate::gap) / (widestCard + AppCardDelegate::gap));
}

void AppGridView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &AppGridView::relayout);
    }
    relayout();
}

void AppGridView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    relayout();
}

void AppGridView::relayout()
{
    const int width = std::max(1, viewport()->width());
    m_columns = columnsFor(width);
    // Each cell carries its card and the gap after it; the cells must fit the width for the row to hold them.
    const int cell = width / m_columns;
    const int cardWidth = cell - AppCardDelegate::gap;
    const int cardHeight = int(cardWidth / 1.05);
    const QSize grid(cell, cardHeight + AppCardDelegate::gap);
    if (gridSize() != grid) {
        setGridSize(grid);
    }
    const int rows = model() ? (model()->rowCount() + m_columns - 1) / m_columns : 0;
    const int height = rows * grid.height() + 2 * frameWidth();
    if (this->height() != height || minimumHeight() != height) {
        setFixedHeight(height);
    }
}

void AppGridView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        Q_EMIT cardActivated(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void AppGridView::keyboardSearch(const QString& search)
{
    Q_EMIT typed(search);
}

void AppGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    revealInPage(this, current);
}
