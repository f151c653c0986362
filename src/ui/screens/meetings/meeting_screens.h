// What other screens open of the meetings: the list.
#pragma once

class Screen;

namespace MeetingScreens {

// The meeting list (MeetingScreen), to push on the navigation stack.
Screen* list();

} // namespace MeetingScreens
