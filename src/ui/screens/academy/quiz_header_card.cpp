/*
 * Stacks the title with its status badge, the meeting line and up to three icon lines, filled once
 * from the header passed in. The header is not kept, so a changed one needs a new card.
 */
#include "screens/academy/quiz_header_card.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/icon_label.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Adds an icon with its text as one row. The icon is held at the top so that it stays beside the
// first line when the text wraps, and the text takes the remaining width.
void addLine(QVBoxLayout* layout, Icon icon, const QString& text, const QString& name, QWidget* parent)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(Spacing::tight);
    line->addWidget(new IconLabel(icon, Tone::neutral, 16, parent), 0, Qt::AlignTop);
    auto* label = new TextLabel(text, AppStyle::Role::secondary, parent);
    label->setObjectName(name);
    line->addWidget(label, 1);
    layout->addLayout(line);
}

} // namespace

QuizHeaderCard::QuizHeaderCard(const QuizRecords::QuizHeader& header, QWidget* parent)
    : Card(parent)
{
    setObjectName(QStringLiteral("quizHeaderCard"));
    QVBoxLayout* layout = column(Card::Padding::roomy);
    layout->setSpacing(Spacing::tight);
    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::item);
    auto* title = new TextLabel(header.trainingTitle, AppStyle::Role::title, this);
    title->setObjectName(QStringLiteral("quizTrainingTitle"));
    // The stretch lets a long title wrap in the width left over and pushes the badge to the right
    // edge.
    head->addWidget(title, 1);
    auto* status = new Badge(header.statusLabel, Tone::info, this);
    status->setObjectName(QStringLiteral("quizStatus"));
    head->addWidget(status, 0, Qt::AlignTop);
    layout->addLayout(head);
    auto* meeting = new TextLabel(header.meetingLine, AppStyle::Role::secondary, this);
    meeting->setObjectName(QStringLiteral("quizMeeting"));
    layout->addWidget(meeting);
    addLine(layout, Icon::calendar, header.schedule, QStringLiteral("quizSchedule"), this);
    // Room and participant lose their whole row when empty, so no icon stands alone; the schedule
    // row above is added in every case.
    if (!header.room.isEmpty()) {
        addLine(layout, Icon::place, header.room, QStringLiteral("quizRoom"), this);
    }
    if (!header.participant.isEmpty()) {
        addLine(layout, Icon::account, header.participant, QStringLiteral("quizParticipant"), this);
    }
}
