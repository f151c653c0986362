// The actions a toast carries while a session's inbox listens: a click opens the notification in the
// centre, and "Tandai dibaca" marks it read on the hub.
#pragma once

#include "desktop_notifier.h"
#include "notifications/notification_records.h"

#include <QPointer>

class NotificationInbox;

namespace ToastActions {

inline const QString markReadKey = QStringLiteral("mark-read");
inline const QString markReadLabel = QStringLiteral("Tandai dibaca");

// Gives the toast of a card the inbox's click and, for a card with an id, the "Tandai dibaca" button.
// Without an inbox the toast stays as it is.
void attach(Toast& toast, const NotificationRecords::NotificationItem& card, QPointer<NotificationInbox> inbox);

} // namespace ToastActions
