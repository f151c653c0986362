// The meeting check-in: the shared scanner with the meetings' heading and road.
#pragma once

#include "screens/scanner/attendance_scanner_screen.h"

class MeetingAttendanceScannerScreen : public AttendanceScannerScreen
{
    Q_OBJECT

public:
    // The hub tells from the code which meeting it is; closes with the CheckInResult once it took the check-in.
    explicit MeetingAttendanceScannerScreen(QWidget* parent = nullptr);
};
