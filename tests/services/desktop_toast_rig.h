// What the desktop poller's tests stand on: a notification server on the private session bus while the
// suite runs, and for each test a fresh preferences file and notifier.
#pragma once

#include "api_test_support.h"
#include "freedesktop_notifier.h"
#include "preferences_store.h"
#include "test_notification_server.h"
#include "windows_notification_service.h"

#include <QTemporaryDir>

#include <memory>

struct DesktopToastRig
{
    DesktopToastRig()
        : m_onBus(server.registerOnBus())
    {}
    ~DesktopToastRig() { server.unregisterFromBus(); }
    DesktopToastRig(const DesktopToastRig&) = delete;
    DesktopToastRig& operator=(const DesktopToastRig&) = delete;

    // Whether the server took the notification service's name on the bus.
    bool onBus() const { return m_onBus; }

    // Nothing shown or refused, a new preferences file and a new notifier.
    void renew()
    {
        server.shown.clear();
        server.refuseSummary.clear();
        folder = std::make_unique<QTemporaryDir>();
        preferences = std::make_unique<SettingsPreferencesStore>(folder->filePath(QStringLiteral("prefs.ini")));
        notifier = std::make_unique<FreedesktopNotifier>();
    }

    TestNotificationServer server;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<SettingsPreferencesStore> preferences;
    std::unique_ptr<FreedesktopNotifier> notifier;

private:
    bool m_onBus;
};

// Starts the poller three times before any start ends; true when one timer is left.
inline bool startThreeTimes()
{
    auto a = WindowsNotificationService::start();
    auto b = WindowsNotificationService::start();
    auto c = WindowsNotificationService::start();
    runSync(std::move(a));
    runSync(std::move(b));
    runSync(std::move(c));
    return WindowsNotificationService::timerCount() == 1;
}
