#include "screens/scanner/academy_attendance_scanner_screen.h"

#include "academy/academy_service.h"

AcademyAttendanceScannerScreen::AcademyAttendanceScannerScreen(const TrainingDetailRecords::SessionCard& session,
                                                               QWidget* parent)
    : AttendanceScannerScreen({QStringLiteral("Scan QR Absensi"), session.title,
                               QStringLiteral("Arahkan kamera ke QR absensi yang ditampilkan trainer.")},
                              &AcademyService::checkIn, Retry::clearsError, DataChanges::Family::Academy, parent)
{
    setObjectName(QStringLiteral("academyAttendanceScannerScreen"));
}
