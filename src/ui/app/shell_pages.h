// What the window and the shell show but this layer cannot build: the sign-in screen and the tab pages.
#pragma once

#include "app_user.h"
#include "session/shell_rules.h"

#include <functional>
#include <memory>

class Screen;
class StaffMainShell;

class ShellPages
{
public:
    virtual ~ShellPages() = default;

    // The page of a tab, built for the user. A page that must follow the user connects to the
    // shell's accessChanged signal.
    virtual Screen* create(ShellTab tab, const AppUser& user, StaffMainShell& shell) = 0;
    // What the window shows when no one is signed in.
    virtual Screen* signIn() = 0;
};

using ShellPagesFactory = std::function<std::unique_ptr<ShellPages>()>;
