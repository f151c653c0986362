/*
 * Sets the window's display affinity: one call to release it, up to two to protect it, succeeding
 * with the first that Windows accepts.
 */
#include "win32_capture_protection.h"

namespace Win32CaptureProtection {

bool set(HWND window, bool protect, SetAffinity setAffinity)
{
    const SetAffinity call = setAffinity ? setAffinity : &SetWindowDisplayAffinity;
    if (!window) {
        return false;
    }
    if (!protect) {
        return call(window, none) != FALSE;
    }
    // Older Windows knows only the monitor-only form.
    return call(window, excluded) != FALSE || call(window, monitorOnly) != FALSE;
}

} // namespace Win32CaptureProtection
