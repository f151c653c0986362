/*
 * Carries a click on a toast, or its mark as read, from the session's inbox to the shell's Info
 * tab. The router connects itself to the inbox when it is made; a click then runs a coroutine that
 * restores the window, closes the screens above the shell, selects the tab and hands the item to
 * the centre. A mark as read navigates nowhere: it updates the centre, if there is one, and
 * announces the change. The coroutine may outlive the router or the shell, so it holds guarded
 * pointers and tests them again after waiting.
 */
#include "screens/notifications/notification_toast_router.h"

#include "app/data_changes.h"
#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "async_task.h"
#include "notifications/notification_inbox.h"
#include "screens/notifications/announcements_screen.h"

NotificationToastRouter* NotificationToastRouter::attach(StaffMainShell& shell)
{
    // The router is a direct child of the shell, so a second call finds the first one and the
    // inbox is not connected twice.
    if (auto* router = shell.findChild<NotificationToastRouter*>(QString(), Qt::FindDirectChildrenOnly)) {
        return router;
    }
    return new NotificationToastRouter(shell);
}

NotificationToastRouter::NotificationToastRouter(StaffMainShell& shell)
    : QObject(&shell)
    , m_shell(&shell)
{
    setObjectName(QStringLiteral("notificationToastRouter"));
    if (Session* session = shell.session()) {
        NotificationInbox* inbox = &session->notifications();
        connect(inbox, &NotificationInbox::toastOpened, this, &NotificationToastRouter::openFromToast);
        connect(inbox, &NotificationInbox::toastMarkedRead, this, &NotificationToastRouter::markedReadFromToast);
    }
}

AnnouncementsScreen* NotificationToastRouter::centre() const
{
    return m_shell ? qobject_cast<AnnouncementsScreen*>(m_shell->page(ShellTab::Info)) : nullptr;
}

void NotificationToastRouter::openFromToast(const NotificationRecords::NotificationItem& item)
{
    AsyncTask::start(bringForward(this, item));
}

// Static, with its arguments by value: they live in the coroutine's frame, so it can find out that
// the router is gone without touching it.
QCoro::Task<> NotificationToastRouter::bringForward(QPointer<NotificationToastRouter> self,
                                                    NotificationRecords::NotificationItem item)
{
    if (!self || !self->m_shell || !self->m_shell->isOpen()) {
        co_return;
    }
    // The window may be minimised, or hidden in the notification area; it comes back as it was left.
    QWidget* window = self->m_shell->window();
    // Clears the minimised bit alone, so a maximised window comes back maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    // The screens over the shell close first, each asked as the back button asks it.
    NavigationStack* stack = NavigationStack::of(self->m_shell);
    // The top is read anew on each pass because the stack can change during the wait. One refusal
    // ends the whole way to the centre, but still reports the toast as handled.
    while (stack && self && self->m_shell && stack->top() && stack->top() != self->m_shell) {
        auto asking = stack->top()->mayLeave();
        const bool leaves = co_await std::move(asking);
        if (!leaves || !self || !self->m_shell) {
            if (self) {
                Q_EMIT self->toastHandled();
            }
            co_return;
        }
        stack->back();
    }
    if (!self || !self->m_shell) {
        co_return;
    }
    self->m_shell->selectTab(ShellTab::Info);
    if (AnnouncementsScreen* centre = self->centre()) {
        auto opening = centre->openFromToast(std::move(item));
        co_await std::move(opening);
    }
    if (self) {
        Q_EMIT self->toastHandled();
    }
}

void NotificationToastRouter::markedReadFromToast(qint64 id)
{
    AnnouncementsScreen* centre = this->centre();
    if (centre) {
        centre->markReadLocally(id);
    }
    // Announced without a centre too; the pointer passed is then null.
    DataChanges::announce(DataChanges::Family::Notifications, centre);
}
