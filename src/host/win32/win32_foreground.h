// The hand-over of the foreground between two starts of the program: the later start, which the user just
// started and so may take the foreground, lets the running one take it, and the running one brings its
// window forward.
#pragma once

#include <windows.h>

namespace Win32Foreground {

// The calls (AllowSetForegroundWindow, SetForegroundWindow), replaceable for tests.
using Allow = BOOL(WINAPI*)(DWORD);
using SetForeground = BOOL(WINAPI*)(HWND);

// Lets the process take the foreground; false when Windows refused or there is no such process.
bool allow(DWORD processId, Allow allowFunction = nullptr);

// Restores the window when it is minimised, puts it on top and asks for the foreground; false when Windows
// refused the foreground.
bool bringForward(HWND window, SetForeground setForeground = nullptr);

} // namespace Win32Foreground
