/*
 * Keeps one string value under the current user's Run key: command() builds the text, install()
 * stores it and read() returns it.
 */
#include "win32_run_entry.h"

#include <windows.h>

namespace Win32RunEntry {

std::wstring command(const std::wstring& program, const std::wstring& arguments)
{
    // The quotes keep a path with spaces in one piece.
    std::wstring line = L"\"" + program + L"\"";
    if (!arguments.empty()) {
        line += L" " + arguments;
    }
    return line;
}

bool install(const std::wstring& name, const std::wstring& command)
{
    // The registry counts bytes, with the terminating zero: 5 characters give 12.
    const DWORD size = DWORD((command.size() + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(HKEY_CURRENT_USER, runKey, name.c_str(), REG_SZ, command.c_str(), size) == ERROR_SUCCESS;
}

bool remove(const std::wstring& name)
{
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, runKey, name.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::optional<std::wstring> read(const std::wstring& name)
{
    DWORD size = 0;
    // The first call only asks for the size in bytes.
    if (RegGetValueW(HKEY_CURRENT_USER, runKey, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
            ERROR_SUCCESS ||
        size < sizeof(wchar_t)) {
        return std::nullopt;
    }
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, runKey, name.c_str(), RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // size now holds the bytes really copied; dropping the terminating zero turns 12 bytes into 5
    // characters.
    value.resize(size / sizeof(wchar_t) - 1);
    return value;
}

} // namespace Win32RunEntry
