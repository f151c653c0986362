/*
 * Creates the attendance scanner for a caller to show, and later reads the message out of the
 * result it closed with, if that holds a check-in.
 */
#include "screens/meetings/meeting_destinations.h"

#include "screens/scanner/meeting_attendance_scanner_screen.h"

namespace MeetingDestinations {

Screen* attendanceScanner()
{
    return new MeetingAttendanceScannerScreen;
}

std::optional<QString> checkInMessage(const QVariant& result)
{
    const std::optional<CheckInResult> checkIn = AttendanceScannerScreen::resultOf(result);
    if (!checkIn) {
        return std::nullopt;
    }
    return checkIn->message;
}

} // namespace MeetingDestinations
