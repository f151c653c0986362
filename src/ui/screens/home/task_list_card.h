// One panel of tasks, a row each with thin rules between: the leader's requests waiting for approval,
// or the trainee's academy tasks. Each row opens on a click, Enter or Space.
#pragma once

#include "icon.h"
#include "kit/card.h"
#include "tone.h"

#include <QColor>

class QVBoxLayout;

class TaskListCard : public Card
{
    Q_OBJECT

public:
    struct Row
    {
        Icon icon = Icon::assignment;
        Tone tone = Tone::warning;
        QString title;
        QStringList lines;
        // A chip at the end of the row; none when empty.
        QString status;
    };

    // With a heading over the rows when the title is not empty.
    explicit TaskListCard(const QString& title = QString(), QWidget* parent = nullptr);

    void addRow(const Row& row);
    // The rows, in order; each can be focused and activated.
    QList<QWidget*> rows() const { return m_rows; }

Q_SIGNALS:
    void rowActivated(int index);

private:
    QVBoxLayout* m_column;
    QList<QWidget*> m_rows;
};
