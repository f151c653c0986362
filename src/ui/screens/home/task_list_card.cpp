/*
 * Shows a titled card of rows that each act as one button and reports a press by the row's
 * position. addRow builds a TaskRow, ties its click to rowActivated and keeps the widget in
 * m_rows. Rows are only ever appended here, so the position a row was given stays valid.
 */
#include "screens/home/task_list_card.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/icon_label.h"
#include "kit/icon_tile.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A row that acts as one button, without a card's frame of its own: a click, Enter or Space presses it.
class TaskRow : public QAbstractButton
{
public:
    // Reads the row only while building, so the caller's Row need not outlive the constructor.
    TaskRow(const TaskListCard::Row& row, QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("taskRow"));
        // The button has no text of its own, so its name is put together for screen readers: title
        // "A" with status "B" gives "A, B", and without a status just "A".
        setAccessibleName(row.status.isEmpty() ? row.title : row.title + QStringLiteral(", ") + row.status);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // As tall as its wrapped texts, like any box of labels, not a fixed button height.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, Spacing::tight, 0, Spacing::tight);
        layout->setSpacing(Spacing::item);
        layout->addWidget(new IconTile(row.icon, row.tone, 40, this), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(Spacing::hair);
        auto* title = new TextLabel(row.title, AppStyle::Role::heading, this);
        title->setObjectName(QStringLiteral("taskRowTitle"));
        texts->addWidget(title);
        for (const QString& line : row.lines) {
            texts->addWidget(new TextLabel(line, AppStyle::Role::secondary, this));
        }
        // The texts take the spare width, which keeps the status and chevron at the right edge.
        layout->addLayout(texts, 1);
        auto* end = new QVBoxLayout;
        end->setSpacing(Spacing::hair);
        if (!row.status.isEmpty()) {
            auto* chip = new Badge(row.status, Tone::warning, this);
            chip->setObjectName(QStringLiteral("taskRowStatus"));
            // One line: a long status is cut short, its whole text in the tool tip.
            chip->setMaximumWidth(200);
            end->addWidget(chip, 0, Qt::AlignRight);
        }
        end->addWidget(new IconLabel(Icon::chevronRight, Tone::neutral, 20, this), 0, Qt::AlignRight);
        layout->addLayout(end);
    }

protected:
    // Its parts draw it; the row itself has no look.
    void paintEvent(QPaintEvent*) override {}

    void keyPressEvent(QKeyEvent* event) override
    {
        // Key_Return is the main key and Key_Enter the one on the number pad. Both click at once
        // on the press, while Space goes to the base class, which clicks on release.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            event->accept();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

} // namespace

TaskListCard::TaskListCard(const QString& title, QWidget* parent)
    : Card(parent)
    , m_column(column(Card::Padding::regular))
{
    setObjectName(QStringLiteral("taskListCard"));
    // No spacing from the layout, so a rule lies right between two rows; the air around the texts
    // comes from each row's own margins.
    m_column->setSpacing(0);
    // An empty title leaves out the gap along with the heading, so the first row starts at the
    // card's padding.
    if (!title.isEmpty()) {
        auto* heading = new TextLabel(title, AppStyle::Role::heading, this);
        heading->setObjectName(QStringLiteral("taskListTitle"));
        m_column->addWidget(heading);
        m_column->addSpacing(Spacing::tight);
    }
}

void TaskListCard::addRow(const Row& row)
{
    // The rule goes in before a row and not after it, so none trails the last: three rows get two
    // rules.
    if (!m_rows.isEmpty()) {
        auto* rule = new QFrame(this);
        AppStyle::setSurface(rule, AppStyle::Surface::divider);
        rule->setFixedHeight(1);
        m_column->addWidget(rule);
    }
    // Taken before the append, so the first row gets 0. Rules and the heading do not count, and
    // the lambda holds the number by value.
    const int index = int(m_rows.size());
    auto* widget = new TaskRow(row, this);
    connect(widget, &QAbstractButton::clicked, this, [this, index] { Q_EMIT rowActivated(index); });
    m_column->addWidget(widget);
    m_rows.append(widget);
}
