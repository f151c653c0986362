// "Pengaturan Aplikasi": light or dark, whether closing the window keeps the program running in the
// notification area, and whether it starts when the user logs in to the computer. The profile tab opens it.
#pragma once

#include "kit/screen.h"

class DropDown;
class QCheckBox;
class TextLabel;

class AppSettingsPage : public Screen
{
    Q_OBJECT

public:
    explicit AppSettingsPage(QWidget* parent = nullptr);

    QCheckBox* keepRunningSwitch() const { return m_keepRunning; }
    QCheckBox* startAtLoginSwitch() const { return m_startAtLogin; }
    DropDown* themeChoice() const { return m_theme; }

private:
    void keepRunningToggled(bool keep);
    void startAtLoginToggled(bool start);
    void themeChosen();

    QCheckBox* m_keepRunning;
    QCheckBox* m_startAtLogin;
    DropDown* m_theme;
};
