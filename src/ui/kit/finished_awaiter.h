// Awaits the "finished" signal of a screen or an overlay and hands back its result.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <coroutine>

// It resumes right when the signal comes: QCoro's own signal awaiter resumes through a queued
// call on the sender, which is lost when the sender is deleted first.
template<typename Closable>
class FinishedAwaiter
{
public:
    explicit FinishedAwaiter(Closable* closable)
        : m_closable(closable)
    {}

    bool await_ready() const { return !m_closable || !m_closable->isOpen(); }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_connection = QObject::connect(m_closable, &Closable::finished, [this, waiting](const QVariant& result) {
            QObject::disconnect(m_connection);
            m_result = result;
            waiting.resume();
        });
    }

    QVariant await_resume() const { return m_result; }

private:
    QPointer<Closable> m_closable;
    QMetaObject::Connection m_connection;
    QVariant m_result;
};
