/*
 * Points stdout and stderr at a console once one is attached or created. attach() reads both
 * standard handles first, since attaching can replace them, and needsReopen() judges by the old
 * values. On the parent's console, with stdout sent to a file and stderr leading nowhere, only
 * stderr is reopened.
 */
#include "win32_console.h"

#include <cstdio>
#include <io.h>
#include <iostream>

namespace Win32Console {

namespace {

void reopen(FILE* stream)
{
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) {
        _dup2(_fileno(stdout), _fileno(stream));
    }
}

bool leadsSomewhere(HANDLE handle)
{
    // A non-null handle can still be unusable; GetFileType answers unknown when it fails.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

bool needsReopen(Result how, HANDLE before)
{
    switch (how) {
    case Result::created:
        return true;
    case Result::attached:
        return !leadsSomewhere(before);
    case Result::none:
        break;
    }
    return false;
}

bool hasOutput()
{
    return leadsSomewhere(GetStdHandle(STD_OUTPUT_HANDLE));
}

Result attach()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    Result how = Result::none;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        how = Result::attached;
    } else if (IsDebuggerPresent() && AllocConsole()) {
        how = Result::created;
    } else {
        return Result::none;
    }
    if (needsReopen(how, output)) {
        reopen(stdout);
    }
    if (needsReopen(how, error)) {
        reopen(stderr);
    }
    std::ios::sync_with_stdio();
    return how;
}

} // namespace Win32Console
