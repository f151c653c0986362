#include "screens/academy/academy_destinations.h"

#include "kit/upcoming_page.h"
#include "screens/scanner/academy_attendance_scanner_screen.h"

namespace AcademyDestinations {

Screen* quiz(qint64 sessionId)
{
    Q_UNUSED(sessionId)
    return UpcomingPage::screen(QStringLiteral("Quiz"), Icon::assignment,
                                QStringLiteral("Halaman quiz belum tersedia di versi ini."));
}

Screen* trainerSession(qint64 sessionId)
{
    Q_UNUSED(sessionId)
    return UpcomingPage::screen(QStringLiteral("Sesi Mengajar"), Icon::qrCode,
                                QStringLiteral("Halaman sesi mengajar belum tersedia di versi ini."));
}

Screen* attendanceScanner(const TrainingDetailRecords::SessionCard& session)
{
    return new AcademyAttendanceScannerScreen(session);
}

std::optional<QString> checkInMessage(const QVariant& result)
{
    const std::optional<CheckInResult> checkIn = AttendanceScannerScreen::resultOf(result);
    if (!checkIn) {
        return std::nullopt;
    }
    return checkIn->message.isEmpty() ? QStringLiteral("Absensi berhasil dicatat.") : checkIn->message;
}

} // namespace AcademyDestinations
