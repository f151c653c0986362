// The title bar follows the user's Windows theme ("AppsUseLightTheme"), also when it changes while the program runs.
#pragma once

#include <windows.h>

#include <optional>

namespace Win32Theme {

// The desktop window manager's attribute call (DwmSetWindowAttribute), replaceable for tests.
using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

constexpr DWORD immersiveDarkModeAttribute = 20;
// The same switch on Windows 10 builds before 20H1.
constexpr DWORD immersiveDarkModeAttributeBefore20H1 = 19;

// True for light apps, false for dark; none when the value cannot be read.
std::optional<bool> usesLightTheme();

// Asks for the dark title bar when the value is 0 and the light one otherwise. Changes nothing and answers false
// when the value cannot be read or the call is refused.
bool update(HWND window);

// True (after updating the title bar) for the messages that say the user changed the theme or colours.
bool handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Replaces the attribute call; null restores DwmSetWindowAttribute.
void setAttributeFunction(SetAttribute function);

} // namespace Win32Theme
