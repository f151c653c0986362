// Gives the program a console for its diagnostics: the parent's, or a new one under a debugger.
#pragma once

#include <windows.h>

namespace Win32Console {

enum class Result
{
    attached, // to the console of the process that started this one
    created,  // a new console, because a debugger is attached and there was none
    none,
};

Result attach();

// Whether a standard stream, which led to the handle before the console came, must be pointed at
// it: always for a console of the program's own; for the parent's console only when the stream led
// nowhere, so that output the parent sent to a file or a pipe stays there.
bool needsReopen(Result how, HANDLE before);

// Whether standard output leads somewhere: a console, a file or a pipe.
bool hasOutput();

} // namespace Win32Console
