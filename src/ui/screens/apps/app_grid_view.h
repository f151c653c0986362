// The catalogue as a grid of painted cards, each 1.05 times as wide as high: two columns, more on
// wide windows so that no card gets wider than it needs. As tall as its cards inside a scrolling page.
#pragma once

#include <QListView>
#include <QStyledItemDelegate>

class AppCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int gap = 12;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Every card fills its grid cell.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class AppGridView : public QListView
{
    Q_OBJECT

public:
    explicit AppGridView(QWidget* parent = nullptr);

    // Two columns below this card width per column, as the catalogue asks; more above it.
    static constexpr int widestCard = 260;
    static int columnsFor(int width);

    int columns() const { return m_columns; }
    void setModel(QAbstractItemModel* model) override;

Q_SIGNALS:
    void cardActivated(const QModelIndex& index);
    // Text typed while the grid has the keyboard, for the search field.
    void typed(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void relayout();

    int m_columns = 2;
};
