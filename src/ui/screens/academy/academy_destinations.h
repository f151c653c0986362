// The screens that the academy pages open, each made in one place.
#pragma once

#include "academy/training_detail_records.h"

#include <QString>
#include <QVariant>

#include <optional>

class Screen;

namespace AcademyDestinations {

// A class session's quiz, or its result once handed in.
Screen* quiz(qint64 sessionId);
// The trainer's class session with its attendance QR code.
Screen* trainerSession(qint64 sessionId);
// The attendance scanner of a class session; it closes with the check-in.
Screen* attendanceScanner(const TrainingDetailRecords::SessionCard& session);

// What the opener of the scanner says once it reloaded: the hub's message of a check-in the scanner handed back,
// else the scanner's own text; none when the scanner was left without a check-in.
std::optional<QString> checkInMessage(const QVariant& result);

} // namespace AcademyDestinations
