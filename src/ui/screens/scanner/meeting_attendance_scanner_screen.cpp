#include "screens/scanner/meeting_attendance_scanner_screen.h"

#include "meetings/meeting_service.h"

MeetingAttendanceScannerScreen::MeetingAttendanceScannerScreen(QWidget* parent)
    : AttendanceScannerScreen({QStringLiteral("Scan QR Meeting"), QStringLiteral("Absensi Meeting"),
                               QStringLiteral("Arahkan kamera ke QR absensi meeting yang ditampilkan admin.")},
                              &MeetingService::checkIn, Retry::restartsCamera, DataChanges::Family::Meetings, parent)
{
    setObjectName(QStringLiteral("meetingAttendanceScannerScreen"));
}
