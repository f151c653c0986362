// The catalogue as a grid of painted cards whose columns share the whole width: two columns however
// narrow, more as it widens, every card only as high as what it shows. As tall as its cards inside a
// scrolling page, which follows the keyboard from card to card.
#pragma once

#include "kit/activatable_items.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

class AppCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int gap = 12;

    // The height of the icon, the category, the name and two lines of description, with the padding.
    static int contentHeight(const QFont& font);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class AppGridView : public QAbstractItemView, public ActivatableItems
{
    Q_OBJECT
    Q_INTERFACES(ActivatableItems)

public:
    explicit AppGridView(QWidget* parent = nullptr);

    // A column is at least this wide; two columns however narrow the grid is.
    static constexpr int narrowestCard = 250;
    static int columnsFor(int width);
    // The card height at the width: the height of the card's content.
    int cardHeightFor(int width) const;

    int columns() const { return columnsFor(viewport()->width()); }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setModel(QAbstractItemModel* model) override;
    void activateItem(const QModelIndex& index) override;

Q_SIGNALS:
    // A card was clicked or chosen with Enter.
    void cardActivated(const QModelIndex& index);
    // Text typed while the grid has the keyboard, for the search field.
    void typed(const QString& text);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void keyboardSearch(const QString& search) override;

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Where the cards of one width stand: the columns' left edges and widths, and the card height.
    struct Cells
    {
        QList<int> lefts;
        QList<int> widths;
        int height = 0;
        int rowHeight() const { return height + AppCardDelegate::gap; }
        QRect card(int row) const
        {
            const int columns = int(lefts.size());
            return {lefts[row % columns], (row / columns) * rowHeight(), widths[row % columns], height};
        }
    };
    Cells cellsFor(int width) const;
    int count() const;
    // How many rows of cards the page around the grid shows at once.
    int rowsPerPage(const Cells& cells) const;
    void setHovered(int row);

    int m_hovered = -1;
};
