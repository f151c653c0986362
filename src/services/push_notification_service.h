// The hook for registering the device for push messages with the hub; the desktop has none.
#pragma once

#include <QCoro/QCoroTask>

class PushNotificationService
{
public:
    PushNotificationService() = delete;
    // Completes at once: desktop notifications come from the desktop poller instead.
    static QCoro::Task<> registerTokenToHub();
};
