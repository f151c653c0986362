// The signed-in user's main page. For now it greets the user; the tabs follow.
#pragma once

#include "app_user.h"
#include "screen.h"

class StaffMainShell : public Screen
{
    Q_OBJECT

public:
    explicit StaffMainShell(AppUser user, QWidget* parent = nullptr);

    const AppUser& currentUser() const { return m_user; }

private:
    AppUser m_user;
};
