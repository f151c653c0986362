// Opens a hub application: asks the hub how, and shows the web page screen with its address; the
// home and the catalogue launch through this one routine.
#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

namespace AppLauncher {

// From the widget's screen, which must still be open when the answer comes; a failure shows red in
// the window's message bar.
void launch(QWidget* from, const QJsonObject& app);
QCoro::Task<> launchApp(QPointer<QWidget> from, QJsonObject app);

} // namespace AppLauncher
