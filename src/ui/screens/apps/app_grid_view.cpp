/*
 * Shows the rows of a model as a grid of cards that never scrolls itself: it reports the height it
 * needs for a width, and the page around it scrolls. Painting, hit testing, cursor movement and
 * selection all take their geometry from cellsFor, so they agree on where a card lies. The view
 * works out the state of each card and the delegate draws it. Clicks, the Enter keys and
 * activateItem all end in cardActivated, while typed text is passed on through the typed signal.
 */
#include "screens/apps/app_grid_view.h"

#include "kit/card_list_view.h"
#include "kit/card_painter.h"
#include "kit/kit_accessibility.h"
#include "kit/theme.h"
#include "kit/type_scale.h"
#include "palette.h"
#include "screens/apps/app_card_model.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QtMath>

namespace {

// The card's inside, top to bottom.
constexpr int padding = 16;
// contentHeight adds these up and paint walks down the card by the same steps, so a new part of
// the card has to enter both.
constexpr int tileSize = 44;
constexpr int tileGap = 12;
constexpr int categoryLine = 20;
constexpr int nameLine = 24;
constexpr int descriptionLines = 2;

// Used for measuring and for drawing, so the reserved height fits the font that is painted.
QFont descriptionFont(const QFont& font)
{
    return TypeScale::font(font, TypeScale::Size::body);
}

} // namespace

int AppCardDelegate::contentHeight(const QFont& font)
{
    // Rounded up so that the description lines are not cut. A line spacing of 19.2 becomes 20, and
    // the card 16 + 44 + 12 + 20 + 24 + 2 * 20 + 16 = 172 high.
    const int lineHeight = qCeil(QFontMetricsF(descriptionFont(font)).lineSpacing());
    return padding + tileSize + tileGap + categoryLine + nameLine + descriptionLines * lineHeight + padding;
}

void AppCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view paints all cards with one painter, so the hint, pen and font set here must not leak
    // into the next card.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect;
    CardPainter::paintCard(
        painter, card,
        CardPainter::look(option.state & QStyle::State_MouseOver, option.state & QStyle::State_HasFocus));

    const QRectF inner = QRectF(card).adjusted(padding, padding, -padding, -padding);
    const QColor color = index.data(AppCardModel::Color).value<QColor>();
    const QRectF tile(inner.left(), inner.top(), tileSize, tileSize);
    CardPainter::paintIconTile(painter, tile, Icon(index.data(AppCardModel::IconName).toInt()), color);

    qreal top = tile.bottom() + tileGap;
    const qreal width = inner.width();
    const QFont small = TypeScale::font(option.font, TypeScale::Size::caption);
    const QString category = index.data(AppCardModel::Category).toString();
    painter->setPen(QColor::fromRgba(Palette::current().secondaryText));
    if (!category.isEmpty()) {
        painter->setFont(small);
        painter->drawText(QRectF(inner.left(), top, width, categoryLine - 2), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetricsF(small).elidedText(category, Qt::ElideRight, width));
    }
    // Every card keeps the category's line, so the names of a row stand at one height.
    top += categoryLine;
    const QFont title = TypeScale::font(option.font, TypeScale::Size::emphasis, QFont::Bold);
    painter->setFont(title);
    painter->setPen(QColor::fromRgba(Palette::current().text));
    painter->drawText(QRectF(inner.left(), top, width, nameLine - 2), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(title).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
    top += nameLine;
    const QFont body = descriptionFont(option.font);
    painter->setPen(QColor::fromRgba(Palette::current().secondaryText));
    // What remains below the name is just the room contentHeight reserved: of a card 172 high, 140
    // lie inside the padding and 100 are used above, which leaves 40 for two lines of 20.
    CardPainter::drawLines(
        painter, QRectF(inner.left(), top, width, inner.bottom() - top),
        CardPainter::fittedLines(index.data(AppCardModel::Description).toString(), body, width, descriptionLines),
        body);
    painter->restore();
}

QSize AppCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // In a grid the size follows from the cell; the fixed size below serves a delegate whose
    // parent is no AppGridView.
    if (const auto* view = qobject_cast<const AppGridView*>(parent())) {
        return view->visualRect(index).size();
    }
    return {AppGridView::narrowestCard, contentHeight(option.font)};
}

AppGridView::AppGridView(QWidget* parent)
    : QAbstractItemView(parent)
{
    setObjectName(QStringLiteral("appGrid"));
    setAccessibleName(QStringLiteral("Aplikasi Saya"));
    // The view does not take ownership of a delegate by itself, so the parent given here both
    // frees it and lets its sizeHint find the grid.
    setItemDelegate(new AppCardDelegate(this));
    setFrameShape(QFrame::NoFrame);
    // The page around the grid scrolls; the grid itself never does.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Makes layouts ask heightForWidth, without which the grid would not get the height of all its
    // rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    // Hovering needs move events while no button is pressed.
    setMouseTracking(true);
    Theme::follow(this, [this] {
        QPalette page = palette();
        page.setColor(QPalette::Base, QColor::fromRgba(Palette::current().pageBackground));
        setPalette(page);
        // The style sheet keeps the palette the viewport had when first polished: it is told too.
        viewport()->setPalette(page);
    });
    viewport()->setAutoFillBackground(true);
    connect(this, &QAbstractItemView::clicked, this, &AppGridView::cardActivated);
    KitAccessibility::install();
}

int AppGridView::columnsFor(int width)
{
    // The last column has no gap after it, so one gap is added to the width before dividing. With
    // cards of 200 and a gap of 10, a width of 620 gives 630 / 210 = 3 columns and 619 gives 2.
    // There are at least two columns, even if their cards become narrower than narrowestCard.
    return std::max(2, (width + AppCardDelegate::gap) / (narrowestCard + AppCardDelegate::gap));
}

int AppGridView::cardHeightFor(int) const
{
    // Whatever the width, a card is as high as what it shows: a row of wide cards would be mostly empty.
    return AppCardDelegate::contentHeight(font());
}

AppGridView::Cells AppGridView::cellsFor(int width) const
{
    Cells cells;
    const int columns = columnsFor(width);
    // Column i spans from i/columns to (i + 1)/columns of the width with its gap; the last ends at the edge.
    const int span = width + AppCardDelegate::gap;
    // Multiplying before dividing spreads the rounding over the columns. A width of 640 with a gap
    // of 10 and three columns has a span of 650: the cards start at 0, 216 and 433 and are 206,
    // 207 and 207 wide, the last ending at 640.
    for (int column = 0; column < columns; ++column) {
        const int left = column * span / columns;
        const int right = (column + 1) * span / columns - AppCardDelegate::gap;
        cells.lefts.append(left);
        cells.widths.append(std::max(1, right - left));
    }
    cells.height = cardHeightFor(width);
    return cells;
}

int AppGridView::count() const
{
    // Layouts may ask for the height before a model is set, which counts as empty.
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int AppGridView::heightForWidth(int width) const
{
    const int items = count();
    if (items == 0) {
        return 0;
    }
    const Cells cells = cellsFor(width);
    // Rounds up, so a partly filled last row counts in full: seven cards in three columns give (7
    // + 2) / 3 = 3 rows. The gap below the last row is then taken off.
    const int rows = (items + int(cells.lefts.size()) - 1) / int(cells.lefts.size());
    return rows * cells.rowHeight() - AppCardDelegate::gap + 2 * frameWidth();
}

QSize AppGridView::sizeHint() const
{
    const int width = std::max(this->width(), 2 * narrowestCard + AppCardDelegate::gap);
    return {width, heightForWidth(width)};
}

QSize AppGridView::minimumSizeHint() const
{
    // Two columns, each wide enough for the icon tile with its padding on both sides, and the gap
    // between them.
    return {2 * tileSize + 4 * padding + AppCardDelegate::gap, 0};
}

void AppGridView::setModel(QAbstractItemModel* model)
{
    QAbstractItemView::setModel(model);
    if (!model) {
        return;
    }
    const auto refresh = [this] {
        // After a reset or a new layout the old row number may stand for another card, so the
        // hover starts anew with the next mouse move.
        m_hovered = -1;
        updateGeometry();
        viewport()->update();
    };
    connect(model, &QAbstractItemModel::modelReset, this, refresh);
    connect(model, &QAbstractItemModel::layoutChanged, this, refresh);
    connect(model, &QAbstractItemModel::rowsInserted, this, &QWidget::updateGeometry);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &QWidget::updateGeometry);
    updateGeometry();
}

void AppGridView::activateItem(const QModelIndex& index)
{
    if (!index.isValid() || index.model() != model()) {
        return;
    }
    // The current index moves first, so a receiver of the signal already finds the activated card
    // as the current one.
    setCurrentIndex(index);
    Q_EMIT cardActivated(index);
}

QRect AppGridView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model()) {
        return {};
    }
    // In viewport coordinates, with no scroll offset to subtract because the grid does not scroll.
    return cellsFor(viewport()->width()).card(index.row());
}

QModelIndex AppGridView::indexAt(const QPoint& point) const
{
    const Cells cells = cellsFor(viewport()->width());
    // A negative y is ruled out first, since integer division would round it into the first row.
    // The remainder then finds the gaps: with cards 172 high and rows 182 apart, y 175 lies
    // between two rows and y 190 is 8 pixels into the second.
    if (point.y() < 0 || point.y() % cells.rowHeight() >= cells.height) {
        return {};
    }
    const int line = point.y() / cells.rowHeight();
    for (int column = 0; column < cells.lefts.size(); ++column) {
        if (point.x() >= cells.lefts[column] && point.x() < cells.lefts[column] + cells.widths[column]) {
            const int row = line * int(cells.lefts.size()) + column;
            // The free cells at the end of the last row hold no card: with seven cards in three
            // columns, positions 7 and 8 give an invalid index.
            return row < count() ? model()->index(row, 0, rootIndex()) : QModelIndex();
        }
    }
    return {};
}

void AppGridView::scrollTo(const QModelIndex& index, ScrollHint)
{
    revealInPage(this, index);
}

int AppGridView::rowsPerPage(const Cells& cells) const
{
    int height = viewport()->height();
    // The grid's own viewport can be as high as all its rows, so a page is measured by the nearest
    // scroll area around it. The result is at least 1, or the page keys would not move.
    for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(parent)) {
            height = page->viewport()->height();
            break;
        }
    }
    return std::max(1, height / cells.rowHeight());
}

QModelIndex AppGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int items = count();
    if (items == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    // Without a current card any movement starts at the first one.
    if (!current.isValid()) {
        return model()->index(0, 0, rootIndex());
    }
    const Cells cells = cellsFor(viewport()->width());
    const int columns = int(cells.lefts.size());
    const int last = items - 1;
    int row = current.row();
    switch (action) {
    case MoveLeft:
    case MovePrevious:
        // Left and right follow the order of the model, so left from the start of a row goes to
        // the end of the row above; at both ends of the grid they stop.
        row = std::max(0, row - 1);
        break;
    case MoveRight:
    case MoveNext:
        row = std::min(last, row + 1);
        break;
    case MoveUp:
        row = row >= columns ? row - columns : row;
        break;
    case MoveDown:
        // From a column the last row does not reach, down goes to the last card.
        row = row / columns < last / columns ? std::min(last, row + columns) : row;
        break;
    case MovePageUp:
        // Stays in the column and stops in its top row. With three columns and two rows a page,
        // card 10 goes to 4, and 4 goes to 1.
        row = std::max(row % columns, row - rowsPerPage(cells) * columns);
        break;
    case MovePageDown:
        row = std::min(last, row + rowsPerPage(cells) * columns);
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = last;
        break;
    }
    return model()->index(row, 0, rootIndex());
}

void AppGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags)
{
    QItemSelection selection;
    // A drag upwards or to the left gives a rectangle of negative size, which would not intersect
    // properly.
    const QRect area = rect.normalized();
    const Cells cells = cellsFor(viewport()->width());
    for (int row = 0; row < count(); ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        if (cells.card(row).intersects(area)) {
            selection.select(index, index);
            // With single selection the first card touched wins, in model order.
            if (selectionMode() == SingleSelection) {
                break;
            }
        }
    }
    selectionModel()->select(selection, flags);
}

QRegion AppGridView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QModelIndex& index : selection.indexes()) {
        region += visualRect(index);
    }
    return region;
}

void AppGridView::keyboardSearch(const QString& search)
{
    // Replaces the base class's search for a matching item: the current card stays, and the
    // receiver decides what the text does.
    Q_EMIT typed(search);
}

void AppGridView::paintEvent(QPaintEvent* event)
{
    const int items = count();
    if (items == 0) {
        return;
    }
    QPainter painter(viewport());
    const Cells cells = cellsFor(viewport()->width());
    const int columns = int(cells.lefts.size());
    const QRect area = event->rect();
    const int firstLine = std::max(0, area.top() / cells.rowHeight());
    const int lastLine = area.bottom() / cells.rowHeight();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    for (int row = firstLine * columns; row < items && row < (lastLine + 1) * columns; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = cells.card(row);
        // One option serves all cards, so its state is built up anew for each; otherwise the hover
        // or focus of one card would carry over to the next.
        option.state = QStyle::State_None;
        if (isEnabled()) {
            option.state |= QStyle::State_Enabled;
        }
        if (selectionModel() && selectionModel()->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        if (index == current && hasFocus()) {
            option.state |= QStyle::State_HasFocus;
        }
        if (row == m_hovered) {
            option.state |= QStyle::State_MouseOver;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void AppGridView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        Q_EMIT cardActivated(currentIndex());
        event->accept();
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

void AppGridView::setHovered(int row)
{
    if (row == m_hovered) {
        return;
    }
    for (const int changed : {m_hovered, row}) {
        // The card hovered before may have been removed from the model since, and -1 stands for
        // none; neither has an area to repaint.
        if (changed >= 0 && changed < count()) {
            viewport()->update(visualRect(model()->index(changed, 0, rootIndex())));
        }
    }
    // update() only schedules the painting, so the new row is in place by the time the two cards
    // are drawn.
    m_hovered = row;
}

void AppGridView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex under = indexAt(event->position().toPoint());
    // Over a gap or a free cell no card is hovered.
    setHovered(under.isValid() ? under.row() : -1);
    QAbstractItemView::mouseMoveEvent(event);
}

bool AppGridView::viewportEvent(QEvent* event)
{
    // No move event follows once the mouse has left the viewport, so the last card would otherwise
    // keep its hover look.
    if (event->type() == QEvent::Leave) {
        setHovered(-1);
    }
    return QAbstractItemView::viewportEvent(event);
}
