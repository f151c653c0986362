/*
 * Keeps one notification-area icon, with a message-only window to receive its events. setUp() has
 * to succeed before show() can display anything, while a tip may be set earlier and is kept for
 * it. The shell sends callbackMessage to the window, windowProcedure() finds the object through
 * the window's user data, and handleIconMessage() calls the matching handler. m_current links a
 * click on a balloon to the identifier given to show().
 */
#include "win32_tray_notifier.h"

#include <algorithm>
#include <utility>

namespace {

constexpr UINT iconId = 1;
const wchar_t windowClassName[] = L"SarventoAccessTrayNotifier";

// The limit comes from the array's own type: a target of 64 characters takes at most 63 and the
// terminating zero.
template<size_t size>
void copyCut(wchar_t (&target)[size], const std::wstring& text)
{
    const size_t length = std::min(text.size(), size - 1);
    std::copy_n(text.data(), length, target);
    target[length] = L'\0';
}

} // namespace

Win32TrayNotifier::Win32TrayNotifier(NotifyIcon notifyIcon)
    : m_notifyIcon(notifyIcon ? notifyIcon : &Shell_NotifyIconW)
{}

Win32TrayNotifier::~Win32TrayNotifier()
{
    // The icon goes before its window, because the shell identifies it by that window and iconId.
    if (m_added) {
        NOTIFYICONDATAW data = iconData();
        m_notifyIcon(NIM_DELETE, &data);
    }
    if (m_window) {
        DestroyWindow(m_window);
    }
}

// Each shell call starts from this same window and id; the zeroed uFlags means that a caller must
// name the fields it fills in.
NOTIFYICONDATAW Win32TrayNotifier::iconData() const
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = m_window;
    data.uID = iconId;
    return data;
}

bool Win32TrayNotifier::setUp(const std::wstring& applicationName, HICON icon)
{
    if (m_added) {
        return true;
    }
    // A window left from an attempt the shell refused is used again, so setUp() can be repeated.
    if (!m_window) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Win32TrayNotifier::windowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = windowClassName;
        // Registration fails when the class already exists, as with a second notifier, and the
        // window can still be created. Any other failure shows in CreateWindowExW.
        RegisterClassW(&windowClass);
        // A message-only window: it is never shown and takes no place on the taskbar.
        m_window = CreateWindowExW(0, windowClassName, applicationName.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   windowClass.hInstance, this);
        if (!m_window) {
            return false;
        }
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    NOTIFYICONDATAW data = iconData();
    // Under version 4 the shell shows the standard tip only when NIF_SHOWTIP is given, so setTip()
    // repeats the flag.
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    data.uCallbackMessage = callbackMessage;
    data.hIcon = icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
    copyCut(data.szTip, m_tip.empty() ? applicationName : m_tip);
    if (!m_notifyIcon(NIM_ADD, &data)) {
        return false;
    }
    // Version 4: the click on a balloon arrives as NIN_BALLOONUSERCLICK in the low word.
    data.uVersion = NOTIFYICON_VERSION_4;
    // The version is set on an existing icon, so this has to follow NIM_ADD.
    m_notifyIcon(NIM_SETVERSION, &data);
    m_added = true;
    return true;
}

bool Win32TrayNotifier::show(const std::wstring& identifier, const std::wstring& title, const std::wstring& body)
{
    if (!m_added) {
        return false;
    }
    NOTIFYICONDATAW data = iconData();
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_USER | NIIF_LARGE_ICON;
    copyCut(data.szInfoTitle, title);
    // An empty body would take the balloon away instead of showing one.
    copyCut(data.szInfo, body.empty() ? std::wstring(L" ") : body);
    if (!m_notifyIcon(NIM_MODIFY, &data)) {
        return false;
    }
    // Changed only after the shell accepted, so a refused balloon leaves the earlier identifier in
    // place.
    m_current = identifier;
    return true;
}

bool Win32TrayNotifier::setTip(const std::wstring& tip)
{
    // Stored uncut and even without an icon, so that setUp() can prefer it to the program's name.
    m_tip = tip;
    if (!m_added) {
        return true;
    }
    NOTIFYICONDATAW data = iconData();
    data.uFlags = NIF_TIP | NIF_SHOWTIP;
    copyCut(data.szTip, tip);
    return m_notifyIcon(NIM_MODIFY, &data) != FALSE;
}

void Win32TrayNotifier::setIconHandlers(IconAction activated, IconAction menuRequested)
{
    m_activated = std::move(activated);
    m_menuRequested = std::move(menuRequested);
}

void Win32TrayNotifier::handleIconMessage(LPARAM lParam)
{
    // In version 4 the low word carries the event and the high word the icon's id.
    switch (LOWORD(lParam)) {
    case NIN_SELECT:
    case NIN_KEYSELECT:
        if (m_activated) {
            m_activated();
        }
        break;
    case WM_CONTEXTMENU:
        if (m_menuRequested) {
            m_menuRequested();
        }
        break;
    case NIN_BALLOONUSERCLICK:
        if (!m_current.empty() && m_clicked) {
            // Emptied before the handler runs, so a balloon shown from inside it keeps its own
            // identifier.
            const std::wstring clicked = std::exchange(m_current, std::wstring());
            m_clicked(clicked);
        }
        break;
    case NIN_BALLOONTIMEOUT:
    case NIN_BALLOONHIDE:
        // The balloon has gone, so its identifier must not be reported by a later click.
        m_current.clear();
        break;
    default:
        break;
    }
}

LRESULT CALLBACK Win32TrayNotifier::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == callbackMessage) {
        if (auto* notifier = reinterpret_cast<Win32TrayNotifier*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
            notifier->handleIconMessage(lParam);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
