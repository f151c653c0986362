// Per-monitor DPI: the process's awareness, a monitor's DPI and logical sizes in physical pixels.
#pragma once

#include <windows.h>

namespace Win32Dpi {

struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Per-monitor awareness (v2 where Windows offers it); false when the process cannot be made aware.
bool enablePerMonitorAwareness();
// The DPI of the monitor nearest to a point in physical pixels; 96 when it cannot be asked.
UINT dpiNearest(POINT point);
// The logical rectangle in physical pixels at the DPI, each product cut to whole pixels.
Rect scale(const Rect& logical, UINT dpi);
// Non-client scaling for a window, where Windows offers it (silently skipped elsewhere).
void enableNonClientScaling(HWND window);

} // namespace Win32Dpi
