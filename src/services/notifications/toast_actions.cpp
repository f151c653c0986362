/*
 * Links toasts to the one registered centre, a global pointer shared by all functions here. attach
 * adds callbacks to a toast, which later reach the centre directly or through markRead.
 */
#include "notifications/toast_actions.h"

#include "async_task.h"
#include "json_reader.h"
#include "notifications/notification_service.h"
#include "notifications/toast_centre.h"

namespace ToastActions {

namespace {

ToastCentre*& current()
{
    static ToastCentre* centre = nullptr;
    return centre;
}

} // namespace

void setCentre(ToastCentre* centre)
{
    current() = centre;
}

ToastCentre* centre()
{
    return current();
}

void attach(Toast& toast, const QJsonObject& item)
{
    if (!current()) {
        return;
    }
    // The centre is looked up at the click, not captured, because it may have gone or changed by
    // then.
    toast.onClick = [item] {
        if (ToastCentre* centre = current()) {
            centre->openFromToast(NotificationRecords::NotificationItem::fromJson(item));
        }
    };
    if (const std::optional<qint64> id = Json::lenientInt(item.value(QLatin1String("id")))) {
        toast.actions.append({markReadKey, markReadLabel, [id = *id] { AsyncTask::start(markRead(id)); }});
    }
}

QCoro::Task<bool> markRead(qint64 id)
{
    try {
        co_await NotificationService::markRead(id);
    } catch (const std::exception&) {
        // The failure is reported only as false, and the centre is not told.
        co_return false;
    }
    if (ToastCentre* centre = current()) {
        centre->markedReadFromToast(id);
    }
    co_return true;
}

} // namespace ToastActions
