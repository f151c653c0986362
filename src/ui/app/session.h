// Whether someone is signed in, and who. Its notification inbox (the unread count, the desktop poller)
// and sign-out hang off it; the window shows the shell when a session opens and the sign-in screen when it ends.
#pragma once

#include "app_user.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>

class NotificationInbox;
class QWidget;

class Session : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        SignedOut,
        SignedIn,
    };

    explicit Session(QObject* parent = nullptr);

    // The session of the window that holds the widget, or null.
    static Session* of(const QWidget* widget);

    State state() const { return m_state; }
    bool isSignedIn() const { return m_state == State::SignedIn; }
    // The signed-in user, or null while signed out.
    const AppUser* user() const { return m_user ? &*m_user : nullptr; }
    // The signed-in user's notifications: the unread count and the desktop poller.
    NotificationInbox& notifications() const { return *m_notifications; }
    bool isSigningOut() const { return m_signingOut; }

    // What runs before the shell opens: after a sign-in with a password the push hook, then in
    // every case the desktop poller, for this session's inbox.
    enum class Entry
    {
        StoredToken,
        Password,
    };
    QCoro::Task<> prepare(Entry entry);

    // Signed in as the user; the window opens the shell.
    void open(const AppUser& user);
    // No session to continue: the window shows the sign-in screen.
    void requireSignIn();
    // The user as the hub last described it.
    void updateUser(const AppUser& user);

    // Ends the session: the push hook, the poller stopped, the hub told and the token dropped, then
    // signed out. One sign-out at a time; a second call while one runs does nothing.
    QCoro::Task<> signOut();

Q_SIGNALS:
    void signedIn(const AppUser& user);
    void signedOut();
    void userChanged(const AppUser& user);

private:
    static QCoro::Task<> begin(QPointer<Session> self, Entry entry);
    static QCoro::Task<> end(QPointer<Session> self);

    State m_state = State::SignedOut;
    std::optional<AppUser> m_user;
    NotificationInbox* m_notifications;
    bool m_signingOut = false;
};
