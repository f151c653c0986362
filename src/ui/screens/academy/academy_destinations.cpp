/*
 * Builds academy screens behind functions that return the base type Screen, so callers need not
 * know the concrete classes, and turns the scanner's result back into a message.
 */
#include "screens/academy/academy_destinations.h"

#include "screens/academy/academy_quiz_screen.h"
#include "screens/academy/academy_trainer_session_screen.h"
#include "screens/scanner/academy_attendance_scanner_screen.h"

namespace AcademyDestinations {

Screen* quiz(qint64 sessionId)
{
    return new AcademyQuizScreen(sessionId);
}

Screen* trainerSession(qint64 sessionId)
{
    return new AcademyTrainerSessionScreen(sessionId);
}

Screen* attendanceScanner(const TrainingDetailRecords::SessionCard& session)
{
    return new AcademyAttendanceScannerScreen(session);
}

std::optional<QString> checkInMessage(const QVariant& result)
{
    const std::optional<CheckInResult> checkIn = AttendanceScannerScreen::resultOf(result);
    // No check-in gives nullopt, which differs from a check-in with an empty message: that one
    // comes back as an empty string.
    if (!checkIn) {
        return std::nullopt;
    }
    return checkIn->message;
}

} // namespace AcademyDestinations
