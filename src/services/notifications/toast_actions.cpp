#include "notifications/toast_actions.h"

#include "async_task.h"
#include "notifications/notification_inbox.h"

namespace ToastActions {

void attach(Toast& toast, const NotificationRecords::NotificationItem& card, QPointer<NotificationInbox> inbox)
{
    if (!inbox) {
        return;
    }
    toast.onClick = [inbox, card] {
        if (inbox) {
            inbox->openFromToast(card);
        }
    };
    if (card.id) {
        toast.actions.append({markReadKey, markReadLabel, [inbox, id = *card.id] {
                                  AsyncTask::start(NotificationInbox::markReadFromToast(inbox, id));
                              }});
    }
}

} // namespace ToastActions
