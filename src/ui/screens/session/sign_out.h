// Ends the session everywhere: polling stops, the hub is told, the token goes, sign-in is the only page.
#pragma once

class QWidget;

namespace SignOut {

// Runs once per window at a time; the widget only locates the navigation stack.
void run(QWidget* from);

} // namespace SignOut
