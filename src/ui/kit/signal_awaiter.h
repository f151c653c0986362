// Awaits one signal of an object; co_await answers whether it came (false: the object went first).
#pragma once

#include <QObject>
#include <QPointer>

#include <coroutine>

// It resumes right when the signal comes, or when the object is destroyed before it does: QCoro's
// own signal awaiter resumes through a queued call on the sender, which is lost when the sender is
// deleted first, and the waiting coroutine then never ends. After a false answer the coroutine must
// touch nothing the object belonged to: it may be in the middle of being destroyed.
template<typename Sender, typename... Args>
class SignalAwaiter
{
public:
    SignalAwaiter(Sender* sender, void (Sender::*signal)(Args...))
        : m_sender(sender)
        , m_signal(signal)
    {}
    // A coroutine destroyed while it waits leaves nothing connected to it.
    ~SignalAwaiter() { disconnect(); }

    bool await_ready() const { return !m_sender; }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_came = QObject::connect(m_sender.data(), m_signal, [this, waiting](Args...) { resume(true, waiting); });
        m_gone = QObject::connect(m_sender.data(), &QObject::destroyed, [this, waiting] { resume(false, waiting); });
    }

    bool await_resume() const { return m_answer; }

private:
    void disconnect()
    {
        QObject::disconnect(m_came);
        QObject::disconnect(m_gone);
    }

    void resume(bool came, std::coroutine_handle<> waiting)
    {
        disconnect();
        m_answer = came;
        waiting.resume();
    }

    QPointer<Sender> m_sender;
    void (Sender::*m_signal)(Args...);
    QMetaObject::Connection m_came;
    QMetaObject::Connection m_gone;
    bool m_answer = false;
};
