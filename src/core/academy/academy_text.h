// How the academy and meeting screens write dates, times and quiz scores.
#pragma once

#include "tone.h"

#include <QDate>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace AcademyText {

// "05 Mei 2025", the date as written (no time-zone conversion).
QString date(const QJsonValue& value);
// One date, or "a - b" when the two differ.
QString dateRange(const QJsonValue& first, const QJsonValue& second);
// "05 Mei 2025 • 14:07" in local time.
QString dateTime(const QJsonValue& value);
// "08:00 s/d selesai" from "08:00:00"; "-" for nothing.
QString classTimeLabel(const QJsonValue& value);
// The parts that are not empty, joined by " • ".
QString joinPresent(const QStringList& parts);
// "05 Mei 2025 • 08:00 s/d selesai": a class session's date and start.
QString classSchedule(const QJsonValue& date, const QJsonValue& startTime);
// "Sesi 2 - Teknik Layering"; "-" and "Pertemuan" stand in for what is missing.
QString sessionTitle(const QJsonValue& meetingNo, const QJsonValue& topic);
// "Pertemuan 2 • Teknik Layering"; without a topic "Pertemuan 2".
QString meetingLine(const QJsonValue& meetingNo, const QJsonValue& topic);
// "05 Mei 2025 • 08:30 WIB": always in UTC+7, whatever the computer's zone.
QString attendanceDateTime(const QJsonValue& value);
// "08:30 WIB", the same moment as attendanceDateTime.
QString attendanceTime(const QJsonValue& value);

// The quiz result's score: whole numbers as they are, others with two decimals (85.50).
QString resultScoreText(const QJsonValue& value);
// A reviewed answer's points: whole numbers as they are, others with one decimal; "-" for none.
QString reviewPointsText(const QJsonValue& value);
// What a grading label means ("Benar", "Kurang Benar", "Salah", anything else), in any letter case.
Tone assessmentTone(const QString& label);

} // namespace AcademyText

namespace MeetingText {

// "05/05/2025 08:30" in local time; "-" for nothing, the text itself when it is no date.
QString formatMeetingCheckIn(const QJsonValue& value);

} // namespace MeetingText
