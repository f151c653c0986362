// The actions a toast carries while a notification centre listens: a click opens the notification
// there, and "Tandai dibaca" marks it read on the hub.
#pragma once

#include "desktop_notifier.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

class ToastCentre;

namespace ToastActions {

inline const QString markReadKey = QStringLiteral("mark-read");
inline const QString markReadLabel = QStringLiteral("Tandai dibaca");

// The centre that hears of toasts, or null; not owned. A centre takes itself back when it goes.
void setCentre(ToastCentre* centre);
ToastCentre* centre();

// Gives the toast of a feed item the centre's click and, for an item with a whole-number id, the
// "Tandai dibaca" button. Without a centre the toast stays as it is.
void attach(Toast& toast, const QJsonObject& item);

// Marks the notification read on the hub and tells the centre; a failure leaves it unread.
QCoro::Task<bool> markRead(qint64 id);

} // namespace ToastActions
