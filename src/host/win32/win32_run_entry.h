// The per-user Run entry that starts the program when the user logs in to Windows.
#pragma once

#include <optional>
#include <string>

namespace Win32RunEntry {

// Under the current user's registry hive.
inline constexpr wchar_t runKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The command line: the program's path in quotes, then the arguments as they are.
std::wstring command(const std::wstring& program, const std::wstring& arguments);

// Writes the value; false when the registry refused.
bool install(const std::wstring& name, const std::wstring& command);
// Takes the value away; true when it is gone afterwards, also when it was never there.
bool remove(const std::wstring& name);
// The value's command line, or nothing.
std::optional<std::wstring> read(const std::wstring& name);

} // namespace Win32RunEntry
