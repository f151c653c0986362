#include "screens/notifications/notification_list_view.h"

#include "screens/notifications/notification_card_delegate.h"

NotificationListView::NotificationListView(QWidget* parent)
    : CardListView(parent)
{
    setObjectName(QStringLiteral("notificationList"));
    QAbstractItemDelegate* plain = itemDelegate();
    setItemDelegate(new NotificationCardDelegate(this));
    delete plain;
    setFitsContent(true);
}

QSize NotificationListView::sizeHint() const
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    return {CardListView::sizeHint().width(),
            rows * (NotificationCardDelegate::cardHeight + NotificationCardDelegate::gap) + 2 * frameWidth()};
}

QSize NotificationListView::minimumSizeHint() const
{
    return sizeHint();
}
