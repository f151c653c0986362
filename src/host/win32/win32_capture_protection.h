// Keeps a window out of screenshots and screen recordings while asked (the display-affinity exclusion).
#pragma once

#include <windows.h>

namespace Win32CaptureProtection {

// The affinity call (SetWindowDisplayAffinity), replaceable for tests.
using SetAffinity = BOOL(WINAPI*)(HWND, DWORD);

constexpr DWORD none = 0x00;        // WDA_NONE
constexpr DWORD monitorOnly = 0x01; // WDA_MONITOR: shown black in captures, before Windows 10 2004
constexpr DWORD excluded = 0x11;    // WDA_EXCLUDEFROMCAPTURE

// Protects or releases the window; false when Windows refused.
bool set(HWND window, bool protect, SetAffinity setAffinity = nullptr);

} // namespace Win32CaptureProtection
