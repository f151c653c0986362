// A long list of cards drawn by one painted delegate, so that thousands of items stay fast.
#pragma once

#include "kit/activatable_items.h"
#include "kit/icon_font.h"

#include <QListView>
#include <QStyledItemDelegate>

// The model roles a card reads.
namespace CardRoles {
enum : int
{
    Title = Qt::DisplayRole,
    Subtitle = Qt::UserRole + 1,
    Caption,     // a third, smaller line
    BadgeText,   // a status pill on the right
    BadgeColor,  // QColor of the pill
    IconName,    // an Icon value
    IconColor,   // QColor of the icon tile
    Unread,      // bool: a blue dot and a bold title
    StatusText,  // the last line of the column, in StatusColor
    StatusColor, // QColor of the status line
    Opens,       // bool: the card opens a page, and a chevron at its end says so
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

    // Where each part of a card goes; an absent part has an empty rectangle.
    struct Parts
    {
        QRectF card;
        QRectF tile;
        QRectF title;
        QRectF subtitle;
        QRectF caption;
        QRectF status;
        QRectF badge;
        QRectF chevron;
        // The texts as they fit their rectangles.
        QString titleText;
        QString subtitleText;
        QString captionText;
        QString statusText;
        QString badgeText;
    };
    Parts parts(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void setCardHeight(int height) { m_cardHeight = height; }
    int rowHeight() const { return m_cardHeight + gap; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_cardHeight = cardHeight;
};

class CardListView : public QListView, public ActivatableItems
{
    Q_OBJECT
    Q_INTERFACES(ActivatableItems)

public:
    explicit CardListView(QWidget* parent = nullptr);

    // Inside a scrolling page: the list is as tall as its cards, has no scroll bar of its own, and
    // the page follows the current card.
    void setFitsContent(bool fits);
    // Every card of the list is this tall (cardHeight unless set), so that a long list lays out at once.
    void setCardHeight(int height);
    CardDelegate* cardDelegate() const { return m_delegate; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setModel(QAbstractItemModel* model) override;
    void activateItem(const QModelIndex& index) override;

Q_SIGNALS:
    // A card was clicked or chosen with Enter.
    void cardActivated(const QModelIndex& index);
    // The keyboard moved the current card (arrows, Home, End, Page Up, Page Down).
    void cardMoved(const QModelIndex& index);
    // Up on the first card or Down on the last: the keyboard wants to go on past the list's end.
    void endReached(bool downwards);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int contentHeight() const;

    CardDelegate* m_delegate;
    bool m_fitsContent = false;
};
