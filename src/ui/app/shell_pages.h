// What the main shell shows in its tabs: the pages are made here, so screens plug in as they are built.
#pragma once

#include "app_user.h"
#include "session/shell_rules.h"

class QWidget;
class StaffMainShell;

class ShellPages
{
public:
    virtual ~ShellPages() = default;

    // The page of a tab, built for the user. A page that must follow the user connects to the
    // shell's accessChanged signal.
    virtual QWidget* create(ShellTab tab, const AppUser& user, StaffMainShell& shell) = 0;
};

// The pages of this version: the home greeting, the profile with sign-out, and honest empty pages for the rest.
class DefaultShellPages : public ShellPages
{
public:
    QWidget* create(ShellTab tab, const AppUser& user, StaffMainShell& shell) override;
};
