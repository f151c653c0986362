// What the meeting screens show: the list in its upcoming and history sections, one meeting's detail with its
// minutes, and the result of a meeting check-in.
#pragma once

#include "check_in_result.h"
#include "icon.h"
#include "tone.h"

#include <QList>
#include <QString>

#include <optional>

class QJsonObject;

namespace MeetingRecords {

// A labelled row of the meeting detail; a row without a tone shows its value in the body text colour.
struct DetailRow
{
    Icon icon = Icon::info;
    QString label;
    QString value;
    std::optional<Tone> tone;
    bool operator==(const DetailRow&) const = default;
};

// The document a meeting's minutes button opens in the web page screen.
struct MinutesLink
{
    QString title;
    QString url;
};

struct Meeting
{
    // The hub's id as text; none when the meeting has none. A refreshed meeting is found again by it.
    std::optional<QString> id;
    bool upcoming = false;
    QString title;
    QString statusLabel;
    QString date;
    QString time; // "08:00 - 20:00"
    QString room;
    QString attendanceLabel;
    Tone attendanceTone = Tone::warning;
    QString notes; // trimmed; empty: no "Catatan"
    bool momAvailable = false;
    std::optional<QString> momName; // as the hub wrote it; none when missing
    QString momUrl;                 // trimmed

    // The card's line under the title: date, " • ", time.
    QString scheduleLine() const;
    // "Tanggal", "Waktu", "Ruangan", "Kehadiran".
    QList<DetailRow> detailRows() const;
    // The grey line of the minutes card.
    QString minutesLine() const;
    // The minutes to open; none when the address is empty, no URI or has no scheme (then minutesMissingMessage).
    std::optional<MinutesLink> minutesLink() const;
    static QString minutesMissingMessage();

    static Meeting fromItem(const QJsonObject& item);
};

// Green for "hadir", red for "tidak hadir", amber for anything else, in any letter case.
Tone attendanceTone(const QString& label);

struct MeetingList
{
    QList<Meeting> all;      // in the hub's order
    QList<Meeting> upcoming; // "status_key" is "upcoming", in list order
    QList<Meeting> history;  // every other meeting, in list order

    // The first meeting of the list with the same id; a meeting without one matches one without one.
    std::optional<Meeting> find(const std::optional<QString>& id) const;

    // From the academy overview's "data" object, whose "meetings" member holds the list.
    static MeetingList fromOverview(const QJsonObject& overview);
};

// The dialog after a meeting check-in, from the check-in operation's "message" (which it always gives) and "data".
CheckInResult checkInResult(const QJsonObject& result);

} // namespace MeetingRecords
