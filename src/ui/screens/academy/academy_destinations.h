// The academy screens that the training pages open but that are built elsewhere: each is made in one place, so
// the real screen takes the place of its note there.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class Screen;

namespace AcademyDestinations {

// A class session's quiz, or its result once handed in.
Screen* quiz(qint64 sessionId);
// The trainer's class session with its attendance QR code.
Screen* trainerSession(qint64 sessionId);
// The attendance scanner of a class session, headed by the session's title; it closes with the check-in.
Screen* attendanceScanner(const QString& sessionTitle);

// What the opener of the scanner says once it reloaded: the hub's message of a check-in the scanner handed back,
// else the scanner's own text; none when the scanner was left without a check-in.
std::optional<QString> checkInMessage(const QVariant& result);

} // namespace AcademyDestinations
