/*
 * Fetches meetings from the hub and sends check-ins, with the large overview reply parsed on a
 * worker thread.
 */
#include "meetings/meeting_service.h"

#include "api_service.h"
#include "off_thread.h"

using namespace MeetingRecords;

QCoro::Task<MeetingList> MeetingService::list()
{
    QJsonObject data = co_await ApiService::academyTrainings();
    co_return co_await OffThread::read(std::move(data), &MeetingList::fromOverview);
}

QCoro::Task<MeetingService::Refreshed> MeetingService::refresh(std::optional<QString> meetingId)
{
    Refreshed refreshed;
    refreshed.list = co_await list();
    // Searched in the list just fetched, so the meeting and the list come from the same answer.
    refreshed.meeting = refreshed.list.find(meetingId);
    co_return refreshed;
}

QCoro::Task<CheckInResult> MeetingService::checkIn(QString qrValue)
{
    co_return MeetingRecords::checkInResult(co_await ApiService::meetingAttendanceCheckIn(qrValue.trimmed()));
}
