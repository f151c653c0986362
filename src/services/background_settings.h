// The two ways the program may live in the background, as the user chose them (both off until chosen), kept in
// the program's settings: running on in the notification area when the window closes, and starting at login.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class AutostartEntry;

class BackgroundSettings
{
public:
    BackgroundSettings() = delete;

    struct Environment
    {
        // Where the start at login is written; none is owned.
        AutostartEntry* autostart = nullptr;
        // Whether the desktop has a notification area to keep the program in.
        std::function<bool()> hasNotificationArea;
        // Empty for the program's own settings.
        QString settingsFile;
    };

    // Replaces the collaborators.
    static void configure(Environment environment);

    static bool hasNotificationArea();
    static bool canStartAtLogin();

    // The choice, and whether it takes effect: only where there is a notification area.
    static bool keepRunningChosen();
    static bool keepsRunningWhenClosed();
    static void setKeepRunningWhenClosed(bool keep);

    static bool startsAtLogin();
    // Writes or removes the autostart entry and keeps the choice; the reason when the entry could not follow,
    // and then the choice stays as it was.
    static std::optional<QString> setStartAtLogin(bool start);
    // Rewrites the autostart entry while the choice is on, for a program that moved since it was written.
    static void refreshAutostart();

    static inline const QString keepRunningKey = QStringLiteral("desktop/keep_running_when_closed");
    static inline const QString startAtLoginKey = QStringLiteral("desktop/start_at_login");
};
