// Opens a hub application: asks the hub how, and shows the web page screen that hands its address
// to the browser; every screen that launches an application does it through this routine.
#pragma once

#include "apps/app_records.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

namespace AppLauncher {

// From the widget's screen, which must still be open when the answer comes; a failure shows red in
// the window's message bar. A page the hub posts is launched anew each time it is opened, since
// its ticket is taken only once.
void launch(QWidget* from, AppRecords::AppLaunch app);
QCoro::Task<> launchApp(QPointer<QWidget> from, AppRecords::AppLaunch app);

} // namespace AppLauncher
