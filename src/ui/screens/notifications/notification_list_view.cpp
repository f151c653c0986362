#include "screens/notifications/notification_list_view.h"

#include "screens/notifications/notification_card_delegate.h"

NotificationListView::NotificationListView(QWidget* parent)
    : CardListView(parent)
{
    setObjectName(QStringLiteral("notificationList"));
    // The kit's delegate keeps the row height the list lays out with; the cards are painted here.
    setCardHeight(NotificationCardDelegate::cardHeight);
    setItemDelegate(new NotificationCardDelegate(this));
    setFitsContent(true);
}
