// AutostartEntry on Windows: the per-user Run entry, starting the program hidden in the notification area.
#pragma once

#include "autostart_entry.h"

#include <string>

class WindowsRunEntry : public AutostartEntry
{
public:
    WindowsRunEntry();

    bool isInstalled() const override;
    std::optional<QString> install() override;
    std::optional<QString> remove() override;

private:
    std::wstring m_command;
};
