#include "win32_console.h"

#include <windows.h>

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

} // namespace

Result attach()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        reopen(stdout);
        reopen(stderr);
        std::ios::sync_with_stdio();
        return Result::attached;
    }
    if (!IsDebuggerPresent() || !AllocConsole()) {
        return Result::none;
    }
    reopen(stdout);
    reopen(stderr);
    std::ios::sync_with_stdio();
    return Result::created;
}

} // namespace Win32Console
