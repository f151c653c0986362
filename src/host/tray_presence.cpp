/*
 * Ties the window's closing and the session's unread count to the icon. Changes in the count and
 * in sign-in lead to one tip update, while an event filter turns a close into a hide unless
 * m_quitting marks it as a real quit. The window is held weakly, so quitting, refreshing and the
 * tip cope with it being gone.
 */
#include "tray_presence.h"

#include "app/main_window.h"
#include "app/session.h"
#include "async_task.h"
#include "background_settings.h"
#include "desktop_presence_rules.h"
#include "notification_area_icon.h"
#include "notifications/notification_inbox.h"
#include "window_activation.h"

#include <QCloseEvent>
#include <QGuiApplication>

TrayPresence::TrayPresence(MainWindow* window, NotificationAreaIcon* icon, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_icon(icon)
    , m_quit([] { QCoreApplication::quit(); })
{
    // Without a usable icon nothing is connected or filtered, so closing the window keeps its
    // ordinary effect.
    if (!window || !icon || !icon->isAvailable()) {
        return;
    }
    m_shown = true;
    connect(icon, &NotificationAreaIcon::openRequested, this, [this] { WindowActivation::bringForward(m_window); });
    connect(icon, &NotificationAreaIcon::quitRequested, this, &TrayPresence::quit);
    Session* session = window->session();
    connect(&session->notifications(), &NotificationInbox::unreadCountChanged, this, &TrayPresence::updateToolTip);
    connect(session, &Session::signedIn, this, &TrayPresence::updateToolTip);
    connect(session, &Session::signedOut, this, &TrayPresence::updateToolTip);
    updateToolTip();
    icon->show();
    window->installEventFilter(this);
}

void TrayPresence::quit()
{
    // close() delivers its event before it returns, so the flag need only stand around the call.
    // If the close is refused, the program goes on.
    m_quitting = true;
    const bool closed = !m_window || m_window->close();
    m_quitting = false;
    if (closed) {
        m_quit();
    }
}

void TrayPresence::refreshUnreadCount()
{
    Session* session = m_window ? m_window->session() : nullptr;
    if (session && session->isSignedIn()) {
        AsyncTask::start(session->notifications().refresh());
    }
}

void TrayPresence::updateToolTip()
{
    const Session* session = m_window ? m_window->session() : nullptr;
    m_icon->setToolTip(DesktopPresenceRules::trayToolTip(
        session && session->isSignedIn() ? session->notifications().unreadCount() : 0));
}

bool TrayPresence::eventFilter(QObject* watched, QEvent* event)
{
    // Logging out of the computer closes the window for good, whatever was chosen.
    if (event->type() == QEvent::Close && watched == m_window && !m_quitting && !qGuiApp->isSavingSession() &&
        BackgroundSettings::keepsRunningWhenClosed()) {
        // Ignored as well as filtered: Qt takes a close event left accepted as leave to close.
        event->ignore();
        m_window->hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
