/*
 * Makes the process aware of each monitor's DPI and converts logical sizes to physical pixels. The
 * scaling calls are looked up at run time, so the program still starts on a Windows that lacks
 * them. Where a call is absent or refused, the next older way is tried.
 */
#include "win32_dpi.h"

namespace Win32Dpi {

namespace {

template<typename Function>
Function lookUp(const wchar_t* library, const char* name)
{
    // A library that is already loaded is used as it is. Otherwise it is taken from System32 only
    // and not freed here, so the function pointer stays valid.
    HMODULE module = GetModuleHandleW(library);
    if (!module) {
        module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// Values of the shell scaling API, declared here to need no newer SDK headers.
constexpr int processPerMonitorDpiAware = 2;
constexpr int monitorEffectiveDpi = 0;
// These are fixed marker values that the context call recognises, not handles to close.
const HANDLE perMonitorAware = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-3));
const HANDLE perMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));

} // namespace

bool enablePerMonitorAwareness()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    if (const auto setContext = lookUp<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        // A Windows that knows only the first per-monitor form refuses v2, hence the second try.
        if (setContext(perMonitorAwareV2) || setContext(perMonitorAware)) {
            return true;
        }
    }
    using SetAwareness = HRESULT(WINAPI*)(int);
    if (const auto setAwareness = lookUp<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness")) {
        if (SUCCEEDED(setAwareness(processPerMonitorDpiAware))) {
            return true;
        }
    }
    // Refused because the awareness was set already (by the manifest, say): fine when it is per monitor.
    using GetAwareness = HRESULT(WINAPI*)(HANDLE, int*);
    int awareness = 0;
    const auto getAwareness = lookUp<GetAwareness>(L"shcore.dll", "GetProcessDpiAwareness");
    // The null handle asks about the calling process.
    return getAwareness && SUCCEEDED(getAwareness(nullptr, &awareness)) && awareness == processPerMonitorDpiAware;
}

UINT dpiNearest(POINT point)
{
    HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    using GetDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    if (const auto getDpi = lookUp<GetDpi>(L"shcore.dll", "GetDpiForMonitor"); getDpi && monitor) {
        UINT x = 0;
        UINT y = 0;
        if (SUCCEEDED(getDpi(monitor, monitorEffectiveDpi, &x, &y)) && x > 0) {
            // Windows reports the same DPI for both axes, so x is enough.
            return x;
        }
    }
    // The fallback is the DPI of the whole screen, not of the monitor nearest to the point.
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? UINT(dpi) : USER_DEFAULT_SCREEN_DPI;
}

Rect scale(const Rect& logical, UINT dpi)
{
    // At 144 DPI the factor is 1.5, so a width of 333 gives 499.5 and is cut to 499.
    const double factor = double(dpi) / USER_DEFAULT_SCREEN_DPI;
    return {int(logical.x * factor), int(logical.y * factor), int(logical.width * factor),
            int(logical.height * factor)};
}

void enableNonClientScaling(HWND window)
{
    using EnableScaling = BOOL(WINAPI*)(HWND);
    if (const auto enable = lookUp<EnableScaling>(L"user32.dll", "EnableNonClientDpiScaling")) {
        enable(window);
    }
}

} // namespace Win32Dpi
