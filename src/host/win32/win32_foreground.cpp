/*
 * Hands the right to the foreground to another process, or restores and raises a window and asks
 * for it.
 */
#include "win32_foreground.h"

namespace Win32Foreground {

bool allow(DWORD processId, Allow allowFunction)
{
    if (processId == 0) {
        return false;
    }
    return (allowFunction ? allowFunction : &AllowSetForegroundWindow)(processId) != FALSE;
}

bool bringForward(HWND window, SetForeground setForeground)
{
    if (!window) {
        return false;
    }
    // SW_RESTORE would also shrink a maximised window, so only a minimised one gets it.
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    BringWindowToTop(window);
    return (setForeground ? setForeground : &SetForegroundWindow)(window) != FALSE;
}

} // namespace Win32Foreground
