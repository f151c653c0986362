/*
 * Creates the meeting list screen without a parent; the caller takes it on.
 */
#include "screens/meetings/meeting_screens.h"

#include "screens/meetings/meeting_screen.h"

namespace MeetingScreens {

Screen* list()
{
    return new MeetingScreen;
}

} // namespace MeetingScreens
