/*
 * Lays out one meeting as a tappable row: an icon tile, a column of text lines with the badges
 * under them, and a chevron. Everything shown is read from the meeting once, in the constructor.
 * The card keeps its own copy and has no way to refresh, so changed data needs a new card.
 */
#include "screens/meetings/meeting_card.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/icon_label.h"
#include "kit/icon_tile.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MeetingCard::MeetingCard(const MeetingRecords::Meeting& meeting, QWidget* parent)
    : TappableCard(meeting.title, parent)
    , m_meeting(meeting)
{
    setObjectName(QStringLiteral("meetingCard"));
    auto* row = new QHBoxLayout(this);
    // The card sets up its own horizontal layout, so it asks for the regular card margins by hand.
    row->setContentsMargins(Card::margins(Card::Padding::regular));
    row->setSpacing(Spacing::item);
    row->addWidget(new IconTile(Icon::groups, ToneColors::color(Tone::info), 46, this), 0, Qt::AlignTop);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(Spacing::hair);
    auto* title = new TextLabel(meeting.title, AppStyle::Role::heading, this);
    title->setObjectName(QStringLiteral("meetingTitle"));
    lines->addWidget(title);
    auto* schedule = new TextLabel(meeting.scheduleLine(), AppStyle::Role::caption, this);
    schedule->setObjectName(QStringLiteral("meetingSchedule"));
    lines->addWidget(schedule);
    auto* room = new TextLabel(meeting.room, AppStyle::Role::caption, this);
    room->setObjectName(QStringLiteral("meetingRoom"));
    lines->addWidget(room);

    auto* badges = new QHBoxLayout;
    badges->setSpacing(Spacing::tight);
    auto* attendance = new Badge(meeting.attendanceLabel, meeting.attendanceTone, this);
    attendance->setObjectName(QStringLiteral("meetingAttendance"));
    badges->addWidget(attendance);
    // The attendance badge is there in every case, this one only when the minutes are available.
    if (meeting.momAvailable) {
        auto* minutes = new Badge(QStringLiteral("MoM Tersedia"), Tone::info, this);
        minutes->setObjectName(QStringLiteral("meetingMinutesBadge"));
        badges->addWidget(minutes);
    }
    // Takes up the spare width so that the badges stay together at the left.
    badges->addStretch();
    lines->addLayout(badges);
    row->addLayout(lines, 1);
    row->addWidget(new IconLabel(Icon::chevronRight, Tone::neutral, 20, this), 0, Qt::AlignVCenter);
    setAccessibleDescription(meeting.scheduleLine() + QStringLiteral(", ") + meeting.attendanceLabel);
}
