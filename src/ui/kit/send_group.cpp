/*
 * Combines the busy flags of its actions and a count of holds into one busy state. An action's
 * busyChanged leads to update, which sets the waiting buttons and the flag that SendAction checks
 * before it sends.
 */
#include "kit/send_group.h"

#include "kit/button.h"
#include "kit/send_action.h"

SendGroup::SendGroup(QObject* parent)
    : QObject(parent)
{}

void SendGroup::add(SendAction* action)
{
    // Guarded pointers: an action deleted with its button leaves a null entry that update skips.
    m_actions.append(action);
    action->setGroup(this);
    connect(action, &SendAction::busyChanged, this, &SendGroup::update);
    update();
}

bool SendGroup::isBusy() const
{
    return m_busy;
}

void SendGroup::update()
{
    bool busy = m_holds > 0;
    for (const QPointer<SendAction>& action : m_actions) {
        busy = busy || (action && action->isBusy());
    }
    // The buttons of the actions that are not sending wait too; the sending one shows its own busy look.
    for (const QPointer<SendAction>& action : m_actions) {
        if (action && action->button() && !action->isBusy()) {
            action->button()->setEnabled(!busy);
        }
    }
    if (busy != m_busy) {
        m_busy = busy;
        Q_EMIT busyChanged(busy);
    }
}

// Holds are counted, so with two open the group stays busy until both are gone. Release the hold
// before starting the send, or SendAction refuses it.
SendGroup::Hold::Hold(SendGroup* group)
    : m_group(group)
{
    if (m_group) {
        ++m_group->m_holds;
        m_group->update();
    }
}

SendGroup::Hold::~Hold()
{
    if (m_group) {
        --m_group->m_holds;
        m_group->update();
    }
}
