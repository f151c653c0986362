// The process's command-line arguments as UTF-8, split by the Windows rules.
#pragma once

#include <string>
#include <vector>

namespace Win32Arguments {

// The arguments after the program name. One that is not valid UTF-16 (or is empty) becomes an empty text.
std::vector<std::string> fromCommandLine(const wchar_t* commandLine);
// Strict conversion: empty for invalid UTF-16.
std::string toUtf8(const std::wstring& text);

} // namespace Win32Arguments
