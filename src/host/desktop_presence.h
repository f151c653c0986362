// How the program lives on the desktop between the user's starts: one instance per user (a later start hands
// over to the running one, whose window comes forward), the notification-area icon, a window that may hide to
// it, the start at login, and a start hidden in the notification area (--minimized).
#pragma once

#include "single_instance.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class AutostartEntry;
class DesktopNotifier;
class MainWindow;
class NotificationAreaIcon;
class ObservedNotifier;
class QCommandLineParser;
class TrayPresence;

class DesktopPresence : public QObject
{
    Q_OBJECT

public:
    // The options it reads: --minimized (and --hub-url, which the entry adds).
    static void addOptions(QCommandLineParser& parser);

    explicit DesktopPresence(const QCommandLineParser& parser, QObject* parent = nullptr);
    ~DesktopPresence() override;

    // Becomes the running instance, or hands this start to the one that runs: then the exit code to end with.
    std::optional<int> handOverToRunning();

    // The notifier for the desktop poller: it shows through the given one and lets the icon's tip follow.
    DesktopNotifier* watch(DesktopNotifier* notifier);
    // The notification-area icon to use instead of the system tray's (on Windows the notifier's); not owned.
    void useIcon(NotificationAreaIcon* icon) { m_icon = icon; }

    // Takes the window: the icon, what closing it does, the start at login, and its first show (none in the
    // notification area with --minimized, minimised where there is none). The address is the hub in use.
    void present(MainWindow* window, const QString& hubAddress);

    TrayPresence* tray() const { return m_tray.get(); }

private:
    void takeHandOver(const HandOver& request);
    QJsonObject state() const;

    QString m_requestedHub;
    bool m_minimized = false;
    bool m_measuring = false;
    QString m_hubAddress;
    QPointer<MainWindow> m_window;
    NotificationAreaIcon* m_icon = nullptr;
    std::unique_ptr<NotificationAreaIcon> m_systemTray;
    std::unique_ptr<AutostartEntry> m_autostart;
    std::unique_ptr<ObservedNotifier> m_notifier;
    std::unique_ptr<TrayPresence> m_tray;
    std::unique_ptr<SingleInstance> m_instance;
    std::optional<HandOver> m_pending;
};
