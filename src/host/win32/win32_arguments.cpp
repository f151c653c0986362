/*
 * Splits a command line with CommandLineToArgvW and converts what follows the program name to
 * UTF-8.
 */
#include "win32_arguments.h"

#include <windows.h>

#include <shellapi.h>

namespace Win32Arguments {

std::string toUtf8(const std::wstring& text)
{
    if (text.empty()) {
        return {};
    }
    // This call only measures. The length is passed explicitly, so no terminating zero is counted:
    // a single é gives 2.
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string result(size_t(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), int(text.size()), result.data(), size, nullptr,
                            nullptr) != size) {
        return {};
    }
    return result;
}

std::vector<std::string> fromCommandLine(const wchar_t* commandLine)
{
    std::vector<std::string> arguments;
    if (!commandLine) {
        return arguments;
    }
    int count = 0;
    wchar_t** list = CommandLineToArgvW(commandLine, &count);
    if (!list) {
        return arguments;
    }
    // A failed conversion still adds an empty text, so later arguments keep their positions.
    for (int index = 1; index < count; ++index) {
        arguments.push_back(toUtf8(list[index]));
    }
    LocalFree(list);
    return arguments;
}

} // namespace Win32Arguments
