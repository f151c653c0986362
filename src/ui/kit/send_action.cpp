/*
 * Guards a send from a button so that one runs at a time, and turns its outcome into a message, a
 * signal and a returned bool. Both run and trigger end in one static coroutine, which watches the
 * action through a guarded pointer while it waits.
 */
#include "kit/send_action.h"

#include "api_exception.h"
#include "async_task.h"
#include "kit/button.h"
#include "kit/message_bar.h"
#include "kit/screen.h"
#include "kit/send_group.h"

SendAction::SendAction(Button* button, QString busyText)
    : QObject(button)
    , m_button(button)
    , m_busyText(std::move(busyText))
{}

QCoro::Task<bool> SendAction::run(Send send)
{
    return SendAction::send(QPointer<SendAction>(this), std::move(send));
}

void SendAction::trigger(Send send)
{
    AsyncTask::start(run(std::move(send)));
}

// Static, because the action may be deleted during the wait and a plain this would then dangle.
// The send is taken by value, so its captures live as long as the coroutine does.
QCoro::Task<bool> SendAction::send(QPointer<SendAction> self, Send send)
{
    if (!self || self->m_busy || (self->m_group && self->m_group->isBusy())) {
        co_return false;
    }
    self->setBusy(true);
    QPointer<MessageBar> bar = MessageBar::of(self->m_button);
    QString text;
    bool succeeded = false;
    try {
        auto sending = send();
        text = co_await std::move(sending);
        succeeded = true;
    } catch (const std::exception& error) {
        text = displayText(error);
    }
    // Nothing changes for a screen that closed meanwhile.
    if (!self || !self->m_button || !Screen::isOpenAt(self->m_button)) {
        co_return succeeded;
    }
    self->setBusy(false);
    if (!text.isEmpty()) {
        MessageBar::post(bar, text, succeeded ? self->m_successKind : MessageBar::Kind::Failure);
    }
    // The action is checked once more, as posting the message comes between.
    if (!succeeded && self) {
        Q_EMIT self->failed(text);
    }
    co_return succeeded;
}

void SendAction::setBusy(bool busy)
{
    m_busy = busy;
    if (m_button) {
        m_button->setBusy(busy, m_busyText);
    }
    Q_EMIT busyChanged(busy);
}

void SendAction::setGroup(SendGroup* group)
{
    m_group = group;
}
