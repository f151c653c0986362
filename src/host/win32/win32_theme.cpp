/*
 * Reads the user's light or dark setting from the registry and passes it to the desktop window
 * manager for the title bar. handleMessage() recognises the messages that announce a change and
 * runs update() again, which reads the setting afresh. The attribute call comes from
 * attributeFunction(), so a replacement takes effect at the next update.
 */
#include "win32_theme.h"

#include <cwchar>

namespace Win32Theme {

namespace {

SetAttribute overridden = nullptr;

SetAttribute attributeFunction()
{
    if (overridden) {
        return overridden;
    }
    // Looked up once, at the first call without a replacement; a failed lookup is kept as null.
    static const SetAttribute loaded = [] {
        HMODULE library = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return library ? reinterpret_cast<SetAttribute>(
                             reinterpret_cast<void*>(GetProcAddress(library, "DwmSetWindowAttribute")))
                       : nullptr;
    }();
    return loaded;
}

} // namespace

std::optional<bool> usesLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value != 0;
}

bool update(HWND window)
{
    const std::optional<bool> light = usesLightTheme();
    const SetAttribute setAttribute = attributeFunction();
    if (!light || !setAttribute || !window) {
        return false;
    }
    // The attribute is a four-byte BOOL, so a C++ bool would have the wrong size.
    const BOOL dark = *light ? FALSE : TRUE;
    if (SUCCEEDED(setAttribute(window, immersiveDarkModeAttribute, &dark, sizeof(dark)))) {
        return true;
    }
    return SUCCEEDED(setAttribute(window, immersiveDarkModeAttributeBefore20H1, &dark, sizeof(dark)));
}

bool handleMessage(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    const bool colourChange = message == WM_DWMCOLORIZATIONCOLORCHANGED;
    // lParam may be null or name another settings area, which is ignored.
    const bool themeSetting = message == WM_SETTINGCHANGE && lParam &&
                              std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"ImmersiveColorSet") == 0;
    if (!colourChange && !themeSetting) {
        return false;
    }
    // The answer tells that the message was a theme change, not that the title bar could be
    // changed.
    update(window);
    return true;
}

void setAttributeFunction(SetAttribute function)
{
    overridden = function;
}

} // namespace Win32Theme
