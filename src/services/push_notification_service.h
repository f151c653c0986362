// The push-messaging core: set up once at start from the deployment's settings; the desktop uses nothing else of
// it (desktop notifications come from the desktop poller), so registering for push messages does nothing.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QSettings;

// The push project's deployment settings, group "push" of the program's settings.
struct PushConfiguration
{
    QString apiKey;
    QString applicationId;
    QString senderId;
    QString projectId;
    QString storageBucket;
    QString measurementId;

    static PushConfiguration fromSettings(const QSettings& settings);
    // The four values a project cannot do without.
    bool isComplete() const;
};

class PushNotificationService
{
public:
    PushNotificationService() = delete;

    // Keeps the configuration when it is complete; an incomplete one leaves the core unconfigured. Never fails.
    static void initialize(const PushConfiguration& configuration);
    static bool isInitialized();
    static QString projectId();

    // Completes at once.
    static QCoro::Task<> registerTokenToHub();
};
