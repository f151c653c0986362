// Brings the hub's new notifications to the desktop while the program runs: a poll of the
// desktop feed every few seconds, one toast per new notification, and a cursor that survives restarts.
#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>

#include <chrono>

class DesktopNotifier;
class NotificationInbox;
class PreferencesStore;
class UrlOpener;

class WindowsNotificationService
{
public:
    WindowsNotificationService() = delete;

    struct Environment
    {
        DesktopNotifier* notifier = nullptr;
        PreferencesStore* preferences = nullptr;
        UrlOpener* urlOpener = nullptr;
        std::chrono::milliseconds period{5000};
    };

    // Replaces the collaborators (none is owned) and starts over: stopped, notifier not set up.
    static void configure(Environment environment);

    static QCoro::Task<> initialize();
    // The toasts of polls for an inbox lead to it (a click, "Tandai dibaca"); without one they only
    // open their link.
    static QCoro::Task<> start(QPointer<NotificationInbox> inbox = {});
    static void stop();
    static QCoro::Task<> poll(QPointer<NotificationInbox> inbox = {});
    static QCoro::Task<bool> show(QJsonObject item, QPointer<NotificationInbox> inbox = {});

    // The number of polling timers alive: 0 when stopped, never more than 1.
    static int timerCount();
    // Whether a poll is under way; stop() lets one that already asked the hub finish.
    static bool isPolling();

    static inline const QString cursorKey = QStringLiteral("windows_notification_last_delivered_id");
};
