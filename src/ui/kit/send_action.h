// Runs an action that sends something to the hub from a button: the button is busy (disabled, with
// its busy text and a spinner) until the reply is handled, another press meanwhile does nothing,
// and the outcome shows in the window's message bar, green for success and red for a failure.
#pragma once

#include "kit/message_bar.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

class Button;
class SendGroup;

class SendAction : public QObject
{
    Q_OBJECT

public:
    // The send resolves with the text to show in green, or an empty text to show nothing; a thrown
    // failure shows its text in red. The action belongs to the button.
    using Send = std::function<QCoro::Task<QString>()>;

    explicit SendAction(Button* button, QString busyText = QString());

    bool isBusy() const { return m_busy; }
    // Set by the group the action joins: it then sends only while no other member does.
    void setGroup(SendGroup* group);
    // How a success shows: green unless told otherwise (a rejection that went through shows in red).
    void setSuccessKind(MessageBar::Kind kind) { m_successKind = kind; }
    Button* button() const { return m_button; }

    // Sends unless a send is running; true when this send succeeded.
    QCoro::Task<bool> run(Send send);
    // The same, started from a signal.
    void trigger(Send send);

Q_SIGNALS:
    void busyChanged(bool busy);
    // A send failed on a screen still open; the text is the one the message bar shows.
    void failed(const QString& text);

private:
    static QCoro::Task<bool> send(QPointer<SendAction> self, Send send);
    void setBusy(bool busy);

    QPointer<Button> m_button;
    QPointer<SendGroup> m_group;
    QString m_busyText;
    bool m_busy = false;
    MessageBar::Kind m_successKind = MessageBar::Kind::Success;
};
