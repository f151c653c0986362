/*
 * Each function passes straight on to the meeting or academy screens, so callers need to include
 * neither of their headers.
 */
#include "screens/notifications/notification_destinations.h"

#include "screens/academy/academy_screens.h"
#include "screens/meetings/meeting_screens.h"

namespace NotificationDestinations {

Screen* meetingList()
{
    return MeetingScreens::list();
}

Screen* trainingDetail(qint64 batchId)
{
    return AcademyScreens::trainingDetail(batchId);
}

Screen* academy()
{
    return AcademyScreens::overview();
}

} // namespace NotificationDestinations
