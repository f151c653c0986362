// What the trainer's view of one class session shows: its facts, the attendance count, the check-in window, the
// participants, and the attendance QR code to show them.
#pragma once

#include "academy/academy_records.h"
#include "tone.h"

#include <QList>
#include <QString>

#include <optional>

class QJsonObject;

namespace TrainerSessionRecords {

using AcademyRecords::AcademyMetric;

struct TrainerSessionHero
{
    QString trainingTitle;
    QString meetingLine; // "Pertemuan 2 • Teknik Layering"
    QString schedule;
    QString room;
};

struct AttendanceWindowCard
{
    QString message;
    Tone tone = Tone::neutral; // success while the window is open
    QString deadline;          // "Batas absensi: ..."; empty: no line
    bool showsQrButton = false;
};

struct ParticipantCard
{
    QString name;
    QString details; // branch and position, those there, joined by " • "
    QString statusLine;
    Tone tone = Tone::neutral;
    bool present = false; // the check icon, else the person outline

    static ParticipantCard fromItem(const QJsonObject& item);
};

// The bottom sheet with the QR code; it keeps what it was opened with.
struct QrSheet
{
    QString qrValue;     // drawn exactly as given
    QString sessionLine; // "Basic Hair Cutting • P2", under the sheet's title
    QString timeLine;    // "08:00 s/d selesai • Studio", under the code
};

struct TrainerSession
{
    TrainerSessionHero hero;
    QList<AcademyMetric> summary; // "Peserta", "Hadir", "Belum Hadir"
    AttendanceWindowCard window;
    QList<ParticipantCard> participants;
    QrSheet qr;

    // The sheet to open, full screen too; none unless the hub enabled the QR ("qr_enabled" true) and gave
    // its text (then the screen says qrUnavailableMessage).
    std::optional<QrSheet> qrSheet() const;
    static QString qrUnavailableMessage();

    static TrainerSession fromData(const QJsonObject& data);
};

} // namespace TrainerSessionRecords
