/*
 * Lays out one session from top to bottom: the heading, the room and trainer lines where they have
 * text, then the attendance, quiz and practical blocks where the session has them. All of it is
 * built once in the constructor, and nothing here updates the widgets afterwards, so a changed
 * session needs a new card. The helpers append to the same column, which makes the order of their
 * calls the order on screen. Button clicks leave the card as signals.
 */
#include "screens/academy/session_detail_card.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/button.h"
#include "kit/icon_font.h"
#include "kit/icon_label.h"
#include "kit/icon_tile.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "screens/academy/tone_note.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using TrainingDetailRecords::AttendanceBlock;
using TrainingDetailRecords::PracticalBlock;
using TrainingDetailRecords::QuizBlock;

namespace {

// The icon is aligned to the top so that it stays beside the first line when the text takes
// several. The text has the stretch and fills the remaining width. The given parent owns the line;
// the caller still has to place it in a layout.
QWidget* simpleLine(Icon icon, const QString& text, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::tight);
    layout->addWidget(new IconLabel(icon, Tone::neutral, 16, line), 0, Qt::AlignTop);
    layout->addWidget(new TextLabel(text, AppStyle::Role::caption, line), 1);
    return line;
}

// Each block draws the divider above itself, so a block that is left out leaves no stray rule
// behind.
void addDivider(QVBoxLayout* layout, QWidget* parent)
{
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("railDivider"));
    AppStyle::setSurface(divider, AppStyle::Surface::divider);
    layout->addWidget(divider);
}

// Picks the icon only; the colour of the note comes separately from the block. The states without
// an icon of their own leave the switch and share the info icon. There is no default case, so a
// compiler that checks enum switches can point out a state added later.
Icon noteIcon(AttendanceBlock::State state)
{
    switch (state) {
    case AttendanceBlock::State::scanOpen:
        return Icon::clock;
    case AttendanceBlock::State::recorded:
        return Icon::verified;
    case AttendanceBlock::State::closed:
        return Icon::error;
    case AttendanceBlock::State::notOpen:
    case AttendanceBlock::State::unavailable:
        break;
    }
    return Icon::info;
}

} // namespace

SessionDetailCard::SessionDetailCard(const TrainingDetailRecords::SessionCard& session, QWidget* parent)
    : Card(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("sessionDetailCard"));
    setAccessibleName(session.title);
    QVBoxLayout* layout = column(Card::Padding::regular);
    layout->setSpacing(Spacing::tight);

    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::item);
    head->addWidget(new IconTile(Icon::calendar, ToneColors::color(Tone::info), 46, this), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Spacing::hair);
    auto* title = new TextLabel(session.title, AppStyle::Role::heading, this);
    title->setObjectName(QStringLiteral("sessionTitle"));
    titles->addWidget(title);
    auto* schedule = new TextLabel(session.schedule, AppStyle::Role::secondary, this);
    schedule->setObjectName(QStringLiteral("sessionSchedule"));
    titles->addWidget(schedule);
    auto* status = new Badge(session.statusLabel, Tone::info, this);
    status->setObjectName(QStringLiteral("sessionStatus"));
    // The left alignment keeps the badge at its own width; without it the column would stretch it
    // across the card.
    titles->addWidget(status, 0, Qt::AlignLeft);
    head->addLayout(titles, 1);
    layout->addLayout(head);

    if (!session.room.isEmpty()) {
        layout->addWidget(simpleLine(Icon::place, session.room, this));
    }
    if (!session.trainer.isEmpty()) {
        layout->addWidget(simpleLine(Icon::account, session.trainer, this));
    }
    // The blocks are optional and are dereferenced only after the test. The helpers get references
    // into the constructor's argument, not into m_session, so a handler that outlives the
    // constructor must copy what it needs.
    if (session.attendance) {
        addAttendance(layout, *session.attendance);
    }
    if (session.quiz) {
        addQuiz(layout, *session.quiz);
    }
    if (session.practical) {
        addPractical(layout, *session.practical);
    }
}

void SessionDetailCard::addAttendance(QVBoxLayout* layout, const AttendanceBlock& block)
{
    addDivider(layout, this);
    auto* line = new QHBoxLayout;
    line->setSpacing(Spacing::tight);
    // Presence alone decides this icon and its tone; the state of the check-in shows in the note
    // below.
    line->addWidget(new IconLabel(block.present ? Icon::checkCircle : Icon::clock,
                                  block.present ? Tone::success : Tone::neutral, 18, this),
                    0, Qt::AlignTop);
    auto* attendance = new TextLabel(block.attendanceLine, AppStyle::Role::body, this);
    attendance->setObjectName(QStringLiteral("attendanceLine"));
    line->addWidget(attendance, 1);
    layout->addLayout(line);
    if (!block.checkInLine.isEmpty()) {
        auto* checkIn = new TextLabel(block.checkInLine, AppStyle::Role::secondary, this);
        checkIn->setObjectName(QStringLiteral("checkInLine"));
        layout->addWidget(checkIn);
    }
    m_note = new ToneNote(noteIcon(block.state), block.noteTone, block.note, this);
    layout->addWidget(m_note);
    // One label for each window, all under the same object name, so a lookup by name has to expect
    // several.
    for (const QString& window : block.windowLines) {
        auto* text = new TextLabel(window, AppStyle::Role::caption, this);
        text->setObjectName(QStringLiteral("attendanceWindowLine"));
        layout->addWidget(text);
    }
    // Leaves m_scan null, so scanButton() can be null on a card that does have an attendance
    // block. Anything added below this point appears only together with the button.
    if (!block.hasButton()) {
        return;
    }
    // The look, the icon and the enabled state all follow canScan and have to stay in step: the
    // icon made for a blue ground belongs to the primary button, the neutral one to the secondary.
    m_scan = new Button(block.buttonText, block.canScan ? Button::Variant::Primary : Button::Variant::Secondary, this);
    m_scan->setObjectName(QStringLiteral("scanAttendanceButton"));
    m_scan->setIcon(block.canScan ? IconFont::iconOnBlue(Icon::qrScanner)
                                  : IconFont::icon(Icon::qrScanner, Tone::neutral));
    // A disabled button emits no clicked, which is what keeps scanRequested from firing while
    // scanning is not possible.
    m_scan->setEnabled(block.canScan);
    connect(m_scan, &QPushButton::clicked, this, &SessionDetailCard::scanRequested);
    layout->addWidget(m_scan);
}

void SessionDetailCard::addQuiz(QVBoxLayout* layout, const QuizBlock& block)
{
    addDivider(layout, this);
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::item);
    auto* status = new TextLabel(block.statusLine, AppStyle::Role::body, this);
    status->setObjectName(QStringLiteral("quizStatus"));
    row->addWidget(status, 1);
    m_quiz = new Button(block.buttonText, Button::Variant::Secondary, this);
    m_quiz->setObjectName(QStringLiteral("quizButton"));
    // Copied for the handler, because the block is only a reference that may no longer be valid
    // when the button is pressed.
    const std::optional<qint64> sessionId = block.sessionId;
    connect(m_quiz, &QPushButton::clicked, this, [this, sessionId] {
        // Without an id the button is still shown, but a press emits nothing.
        if (sessionId) {
            Q_EMIT quizRequested(*sessionId);
        }
    });
    row->addWidget(m_quiz);
    layout->addLayout(row);
    if (!block.scoreLine.isEmpty()) {
        auto* score = new TextLabel(block.scoreLine, AppStyle::Role::secondary, this);
        score->setObjectName(QStringLiteral("quizScore"));
        layout->addWidget(score);
    }
}

void SessionDetailCard::addPractical(QVBoxLayout* layout, const PracticalBlock& block)
{
    addDivider(layout, this);
    auto* status = new TextLabel(block.statusLine, AppStyle::Role::body, this);
    status->setObjectName(QStringLiteral("practicalStatus"));
    layout->addWidget(status);
    // The score comes before the improvement, and an empty line takes no space. Both labels share
    // one object name.
    for (const QString& line : {block.scoreLine, block.improvementLine}) {
        if (!line.isEmpty()) {
            auto* text = new TextLabel(line, AppStyle::Role::secondary, this);
            text->setObjectName(QStringLiteral("practicalLine"));
            layout->addWidget(text);
        }
    }
}
