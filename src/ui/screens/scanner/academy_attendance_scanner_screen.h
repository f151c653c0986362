// The class session check-in: the shared scanner with the session's heading and the academy's road.
#pragma once

#include "academy/training_detail_records.h"
#include "screens/scanner/attendance_scanner_screen.h"

class AcademyAttendanceScannerScreen : public AttendanceScannerScreen
{
    Q_OBJECT

public:
    // Opened from the session's card; closes with the CheckInResult once the hub took the check-in.
    explicit AcademyAttendanceScannerScreen(const TrainingDetailRecords::SessionCard& session,
                                            QWidget* parent = nullptr);
};
