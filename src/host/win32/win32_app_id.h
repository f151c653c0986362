// The application user model id that ties the program's windows, its taskbar button and the Start-menu
// shortcut the installer creates (packaging/windows/sarvento-access.nsi) together.
#pragma once

#include <windows.h>

namespace Win32AppId {

inline constexpr wchar_t id[] = L"co.id.sarvento.Access";

// Gives the process the id; false when Windows refuses it.
bool set();

} // namespace Win32AppId
