// Brings the main window forward as a click on the program's icon or a second start should: out of the
// notification area or the taskbar, in the size it had, raised and active.
#pragma once

class QWidget;

namespace WindowActivation {

void bringForward(QWidget* window);

} // namespace WindowActivation
