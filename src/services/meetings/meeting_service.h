// The meeting screens' road to the hub: each operation awaits the hub and reads its answer into records.
#pragma once

#include "check_in_result.h"
#include "meetings/meeting_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class MeetingService
{
public:
    MeetingService() = delete;

    // The user's meetings, which the hub hands over with the academy overview.
    static QCoro::Task<MeetingRecords::MeetingList> list();

    // A fresh list and, in it, the meeting with the given id (none when it is gone); the hub has no request for
    // one meeting alone.
    struct Refreshed
    {
        MeetingRecords::MeetingList list;
        std::optional<MeetingRecords::Meeting> meeting;
    };
    static QCoro::Task<Refreshed> refresh(std::optional<QString> meetingId);

    // Sends a scanned meeting code, trimmed, as the hub decides on it.
    static QCoro::Task<CheckInResult> checkIn(QString qrValue);
};
