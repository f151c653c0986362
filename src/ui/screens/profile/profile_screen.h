// The "Profil" tab: who is signed in, the ways to the employee data, the applications, the password
// and the help, and "Keluar".
#pragma once

#include "app_user.h"
#include "kit/screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class Button;
class TextLabel;

class ProfileScreen : public Screen
{
    Q_OBJECT

public:
    explicit ProfileScreen(const AppUser& user, QWidget* parent = nullptr);

    void setUser(const AppUser& user);
    Button* signOutButton() const { return m_signOut; }

    void openEmployeeData();
    void openApplications();
    void openSecurity();
    void openAppSettings();
    void openHelp();
    // Signs out once, however often it is pressed.
    void logout();

private:
    static QCoro::Task<> signOut(QPointer<ProfileScreen> self);
    void open(Screen* page);

    AppUser m_user;
    TextLabel* m_initial;
    TextLabel* m_name;
    TextLabel* m_email;
    TextLabel* m_role;
    Button* m_signOut;
};
