// Lets several send actions of one screen run one at a time: while one sends, or while the screen asks
// the user something before sending, the others do nothing and their buttons wait.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class SendAction;

class SendGroup : public QObject
{
    Q_OBJECT

public:
    explicit SendGroup(QObject* parent = nullptr);

    // The action joins the group; it stays the action's button's.
    void add(SendAction* action);

    // True while a member sends or the screen holds the group.
    bool isBusy() const;

    // Held while the screen asks before a send (a dialog is open); released when the hold goes.
    class Hold
    {
    public:
        explicit Hold(SendGroup* group);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        QPointer<SendGroup> m_group;
    };

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    void update();

    QList<QPointer<SendAction>> m_actions;
    int m_holds = 0;
    bool m_busy = false;
};
