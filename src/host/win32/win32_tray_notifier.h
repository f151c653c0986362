// The program's notification-area icon: desktop notifications as its balloon, which Windows 10 and 11 show as
// toasts in the action centre, and the click on one; its tip, and the clicks on the icon itself.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>

class Win32TrayNotifier
{
public:
    // The shell call (Shell_NotifyIconW), replaceable for tests.
    using NotifyIcon = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAW);
    // Told the identifier of the balloon the user clicked.
    using Clicked = std::function<void(const std::wstring& identifier)>;
    // Told of a click (or Enter) on the icon, or of a request for its menu.
    using IconAction = std::function<void()>;

    // The message the icon sends to the notifier's window.
    static constexpr UINT callbackMessage = WM_APP + 0x51;
    // The longest title and body the balloon holds, without the terminating zero.
    static constexpr size_t maximumTitle = 63;
    static constexpr size_t maximumBody = 255;
    static constexpr size_t maximumTip = 127;

    explicit Win32TrayNotifier(NotifyIcon notifyIcon = nullptr);
    // Takes the icon out of the notification area.
    ~Win32TrayNotifier();
    Win32TrayNotifier(const Win32TrayNotifier&) = delete;
    Win32TrayNotifier& operator=(const Win32TrayNotifier&) = delete;

    // Puts the program's icon, with its name as the tip, in the notification area; false when the
    // shell refused. Once is enough; later calls answer whether it is there.
    bool setUp(const std::wstring& applicationName, HICON icon);
    bool isSetUp() const { return m_added; }

    // Shows a balloon; false when the shell refused. Texts longer than the balloon holds are cut.
    bool show(const std::wstring& identifier, const std::wstring& title, const std::wstring& body);
    void setClickHandler(Clicked clicked) { m_clicked = std::move(clicked); }

    // The tip shown over the icon (the program's name until set); cut to what it holds. False when the
    // shell refused it for the icon that is there.
    bool setTip(const std::wstring& tip);
    // A left click or Enter on the icon, and a right click or the menu key on it.
    void setIconHandlers(IconAction activated, IconAction menuRequested);

    // The hidden window the icon talks to.
    HWND window() const { return m_window; }

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void handleIconMessage(LPARAM lParam);
    NOTIFYICONDATAW iconData() const;

    NotifyIcon m_notifyIcon;
    HWND m_window = nullptr;
    bool m_added = false;
    // The balloon on show: Windows shows one at a time, and a click is on the newest.
    std::wstring m_current;
    Clicked m_clicked;
    std::wstring m_tip;
    IconAction m_activated;
    IconAction m_menuRequested;
};
