#include "push_notification_service.h"

QCoro::Task<> PushNotificationService::registerTokenToHub()
{
    co_return;
}
