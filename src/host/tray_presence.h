// The main window's tie to the notification-area icon: the icon's tip carries the unread count, a click or
// "Buka Sarvento Access" brings the window forward, "Keluar" ends the program as closing the window does, and
// closing the window only hides it while the user chose to keep the program running. Where the desktop has no
// notification area nothing of this happens.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class MainWindow;
class NotificationAreaIcon;

class TrayPresence : public QObject
{
    Q_OBJECT

public:
    // Neither is owned.
    TrayPresence(MainWindow* window, NotificationAreaIcon* icon, QObject* parent = nullptr);

    // Whether the icon is in the notification area.
    bool isShown() const { return m_shown; }
    // What ends the program after "Keluar" closed the window: the event loop's end, unless told otherwise.
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }

    // "Keluar".
    void quit();
    // The unread count may have moved (a toast came): the session's inbox asks the hub again.
    void refreshUnreadCount();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateToolTip();

    QPointer<MainWindow> m_window;
    NotificationAreaIcon* m_icon;
    std::function<void()> m_quit;
    bool m_shown = false;
    bool m_quitting = false;
};
