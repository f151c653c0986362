// What the training detail shows of one batch: its hero, the progress or class summary, and each class session's
// card with its attendance, quiz and practical blocks; and the result of a class session check-in.
#pragma once

#include "academy/academy_records.h"
#include "check_in_result.h"
#include "tone.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QJsonObject;

namespace TrainingDetailRecords {

using AcademyRecords::AcademyMetric;

struct TrainingHero
{
    QString title;
    QString statusLabel;
    QString dates;
    QString location; // room and branch joined by " • ", "-" for neither
};

// The participant's progress: the bar and "Sesi Selesai", "Kehadiran", "Progress".
struct ProgressCard
{
    int barPercent = 0; // 0 to 100
    QList<AcademyMetric> metrics;
};

// Anyone else's class summary: "Total Sesi", "Sesi Selesai" and, when there is one, the next session.
struct ClassSummary
{
    QList<AcademyMetric> metrics;
    QString nextSession; // empty: no "Jadwal Berikutnya"
};

// A session card's attendance, in exactly one of its states.
struct AttendanceBlock
{
    enum class State
    {
        scanOpen,    // the check-in window is open for the participant: the scan button
        recorded,    // present and nothing to scan: a confirmation, no button
        notOpen,     // the window opens later
        closed,      // the window has closed
        unavailable, // any other window state
    };
    State state = State::unavailable;
    bool present = false; // the check icon on the attendance line
    QString attendanceLine;
    QString checkInLine; // "Jam absen: ..."; empty: no line
    QString note;        // the box below the lines
    Tone noteTone = Tone::info;
    QStringList windowLines; // "Dibuka: ...", "Ditutup: ..."
    QString buttonText;      // empty for recorded: no button
    bool canScan = false;    // the button is enabled and opens the scanner

    bool hasButton() const { return !buttonText.isEmpty(); }
    // Whether the card has the block at all is the session card's to say.
    static AttendanceBlock fromSession(const QJsonObject& session);
};

struct QuizBlock
{
    QString statusLine;
    QString buttonText; // "Lihat Hasil" or "Buka Quiz"; always enabled
    // The quiz the button opens; none when the session's id is no whole number (the button does nothing).
    std::optional<qint64> sessionId;
    QString scoreLine; // empty: no line
};

struct PracticalBlock
{
    QString statusLine;
    QString scoreLine;       // empty: no line
    QString improvementLine; // empty: no line
};

struct SessionCard
{
    QString title; // "Sesi 2 - Teknik Layering", also the scanner's heading
    QString schedule;
    QString statusLabel;
    QString room;                              // empty: no line
    QString trainer;                           // empty: no line
    std::optional<AttendanceBlock> attendance; // none for someone who does not take part
    std::optional<QuizBlock> quiz;
    std::optional<PracticalBlock> practical;

    static SessionCard fromSession(const QJsonObject& session);
};

struct TrainingDetail
{
    TrainingHero hero;
    // Exactly one of the two: the progress for a participant, the class summary for anyone else.
    std::optional<ProgressCard> progress;
    std::optional<ClassSummary> summary;
    QList<SessionCard> sessions;

    static TrainingDetail fromData(const QJsonObject& data);
};

// The dialog after a class session check-in, from the check-in operation's "message" (which it always gives) and
// "data".
CheckInResult checkInResult(const QJsonObject& result);

} // namespace TrainingDetailRecords
