// What the main shell shows in its tabs: the pages are made here, so screens plug in as they are built.
#pragma once

#include "app_user.h"

class QWidget;

class ShellPages
{
public:
    virtual ~ShellPages() = default;

    // The page of a tab (0 home, 1 applications, 2 activity, 3 info, 4 profile), built for the user.
    virtual QWidget* create(int index, const AppUser& user) = 0;
    // Gives a page that stays (the home, a visible profile) the user whose access changed.
    virtual void handOver(QWidget* page, int index, const AppUser& user);
};

// The pages of this version: the home greeting, the profile with sign-out, and honest empty pages for the rest.
class DefaultShellPages : public ShellPages
{
public:
    QWidget* create(int index, const AppUser& user) override;
    void handOver(QWidget* page, int index, const AppUser& user) override;
};
