// "Pengaturan Aplikasi": whether closing the window keeps the program running in the notification area, and
// whether it starts when the user logs in to the computer. The profile tab opens it.
#pragma once

#include "kit/screen.h"

class QCheckBox;
class TextLabel;

class AppSettingsPage : public Screen
{
    Q_OBJECT

public:
    explicit AppSettingsPage(QWidget* parent = nullptr);

    QCheckBox* keepRunningSwitch() const { return m_keepRunning; }
    QCheckBox* startAtLoginSwitch() const { return m_startAtLogin; }

private:
    void keepRunningToggled(bool keep);
    void startAtLoginToggled(bool start);

    QCheckBox* m_keepRunning;
    QCheckBox* m_startAtLogin;
};
