// The meeting attendance scanner, which the scanner family builds, made in one place.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class Screen;

namespace MeetingDestinations {

// The scanner of a meeting's attendance code; it closes with the check-in.
Screen* attendanceScanner();

// What the meeting list says once it reloaded: the hub's message of a check-in the scanner handed back, else the
// scanner's own text; none when the scanner was left without a check-in.
std::optional<QString> checkInMessage(const QVariant& result);

} // namespace MeetingDestinations
