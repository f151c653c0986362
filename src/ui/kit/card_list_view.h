// A long list of cards drawn by one painted delegate, so that thousands of items stay fast.
#pragma once

#include "kit/icon_font.h"

#include <QListView>
#include <QStyledItemDelegate>

// The model roles a card reads.
namespace CardRoles {
enum : int
{
    Title = Qt::DisplayRole,
    Subtitle = Qt::UserRole + 1,
    Caption,    // a third, smaller line
    BadgeText,  // a status pill on the right
    BadgeColor, // QColor of the pill
    IconName,   // an Icon value
    IconColor,  // QColor of the icon tile
    Unread,     // bool: a blue dot and a bold title
};
} // namespace CardRoles

// Scrolls the page that holds the view (a list as tall as its items) so that the item shows.
void revealInPage(QAbstractItemView* view, const QModelIndex& index);

class CardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Cards are as wide as the view's viewport.
    explicit CardDelegate(QAbstractItemView* view);

    static constexpr int cardHeight = 84;
    static constexpr int gap = 10;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The card's rounded white background with its border; hovered and focused cards show it.
    static void paintBackground(QPainter* painter, const QRect& card, bool hovered, bool focused);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class CardListView : public QListView
{
    Q_OBJECT

public:
    explicit CardListView(QWidget* parent = nullptr);

    // Inside a scrolling page: the list is as tall as its cards, has no scroll bar of its own, and
    // the page follows the current card.
    void setFitsContent(bool fits);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

Q_SIGNALS:
    // A card was clicked or chosen with Enter.
    void cardActivated(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int contentHeight() const;

    bool m_fitsContent = false;
};
