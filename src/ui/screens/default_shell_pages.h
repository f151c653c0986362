// The program's own tab pages and sign-in screen, as the window and the shell show them.
#pragma once

#include "app/shell_pages.h"

class DefaultShellPages : public ShellPages
{
public:
    Screen* create(ShellTab tab, const AppUser& user, StaffMainShell& shell) override;
    Screen* signIn() override;

    static ShellPagesFactory factory();
};
