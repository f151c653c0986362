// The demo's calendar: it moves with the days, and its "now" class session and meeting are placed
// around the hub's start time, so that whatever the hour a demo begins, a check-in is open.
#pragma once

#include <QDateTime>
#include <QString>

class HubContext;

namespace DemoCalendar {

// A class or meeting in progress at a start at this time: begun a little before on the same day and
// lasting the given minutes (past midnight, if the start is late in the evening).
struct Slot
{
    QString date; // yyyy-MM-dd
    QString startTime;
    QString endTime;
    QDateTime checkInOpens;
};
Slot nowSlot(const QDateTime& now, int minutes);
constexpr int classMinutes = 180;
constexpr int meetingMinutes = 120;

// Whether the demo data was seeded in this data folder.
bool isSeeded(const HubContext& context);
// Starts the calendar of freshly seeded data: seeded today, with its "now" class session and meeting.
void begin(const HubContext& context, qint64 sessionId, qint64 meetingId);
// The days since the data was seeded or last moved: the whole calendar and its check-ins follow.
void followToday(const HubContext& context);
// Places the "now" class session and meeting around the hub's time, with the classmates who came
// checked in a little before.
void followNow(const HubContext& context);

} // namespace DemoCalendar
