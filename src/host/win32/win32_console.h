// Gives the program a console for its diagnostics: the parent's, or a new one under a debugger.
#pragma once

namespace Win32Console {

enum class Result
{
    attached, // to the console of the process that started this one
    created,  // a new console, because a debugger is attached and there was none
    none,
};

Result attach();

} // namespace Win32Console
