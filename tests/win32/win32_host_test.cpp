// The Windows host layer under Wine: argument conversion, the title bar theme and its live switch, DPI scaling,
// capture protection, COM, the console, the notification-area icon, the Run entry and the foreground hand-over.
// Exit code = number of failed checks.
#include "win32_app_id.h"
#include "win32_arguments.h"
#include "win32_capture_protection.h"
#include "win32_com.h"
#include "win32_console.h"
#include "win32_dpi.h"
#include "win32_foreground.h"
#include "win32_run_entry.h"
#include "win32_theme.h"
#include "win32_tray_notifier.h"

#include <objbase.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Raised only by check; main prints it last and returns it.
int failures = 0;

// A failed check is counted and the run goes on, so one run reports each failure it reaches.
// Conditions that index into a recorded list therefore test its size first and rely on && to stop
// there.
void check(bool condition, const char* what)
{
    std::printf("%s: %s\n", condition ? "PASS" : "FAIL", what);
    if (!condition) {
        ++failures;
    }
}

// What the title bar and capture calls were asked.
struct Recorder
{
    // Each entry pairs the attribute's number with the value passed for it, in call order.
    std::vector<std::pair<DWORD, BOOL>> attributes;
    std::vector<DWORD> affinities;
    // Makes recordAffinity refuse the exclusion affinity and accept any other.
    // testCaptureProtection switches it on halfway and leaves it on.
    bool refuseExclusion = false;
} recorder;

// Takes the place of the system's title bar call once testTheme installs it. A plain function
// pointer carries no state of its own, so what it sees goes into the global recorder.
HRESULT WINAPI recordAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size)
{
    // The value is read as a BOOL only when the size says it is one. Otherwise -1 is stored, which
    // equals neither TRUE nor FALSE, so a call with a wrong size fails the checks.
    recorder.attributes.emplace_back(attribute, size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1);
    return S_OK;
}

// The request is noted before it is answered, so a refused one is in the list too. That is how the
// fallback from one affinity to the next becomes visible.
BOOL WINAPI recordAffinity(HWND, DWORD affinity)
{
    recorder.affinities.push_back(affinity);
    return !(recorder.refuseExclusion && affinity == Win32CaptureProtection::excluded);
}

// The theme code sees each message first, and whatever it claims goes no further. testTheme
// depends on this route: it sends setting changes to the window and looks at what the recorder
// received.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Win32Theme::handleMessage(window, message, wParam, lParam)) {
        return 0;
    }
    // Windows sends this message while CreateWindowExW is still running and by default limits the
    // size to about that of the screen. Without the larger limit a 1920 by 1080 window would be
    // cut down and main's size check would fail.
    if (message == WM_GETMINMAXINFO) {
        // Wine's headless display is 1024 by 768; let the window be as large as a real 150 % monitor allows.
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize = {4096, 4096};
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* const personalize = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Writes the real value in the current user's registry, which Win32Theme::usesLightTheme then
// reads: 0 stands for dark, 1 for light.
void setLightTheme(DWORD value)
{
    RegSetKeyValueW(HKEY_CURRENT_USER, personalize, L"AppsUseLightTheme", REG_DWORD, &value, sizeof(value));
}

void testArguments()
{
    // The line holds seven tokens and six are expected back, because the program name is dropped.
    // Its quoted path contains a space and must still count as one token, and the closing pair of
    // quotes must yield an empty argument rather than none.
    const std::vector<std::string> arguments = Win32Arguments::fromCommandLine(
        L"\"C:\\Program Files\\Sarvento\\sarvento_access.exe\" --hub-url \"https://hub.sarvento.co.id/api/mobile/\" "
        L"\"Dewi Lestari\" caf\u00e9 \u65e5\u672c \"\"");
    // The non-ASCII results are spelled as bytes, so the check does not depend on the source
    // file's encoding: U+00E9 becomes C3 A9, and the two Japanese characters take three bytes
    // each.
    const std::vector<std::string> expected{"--hub-url",
                                            "https://hub.sarvento.co.id/api/mobile/",
                                            "Dewi Lestari",
                                            "caf\xc3\xa9",
                                            "\xe6\x97\xa5\xe6\x9c\xac",
                                            ""};
    check(arguments == expected, "arguments after the program name arrive as UTF-8, in order");
    // 0xD800 is the first half of a surrogate pair and 'x' cannot be its second half, so the last
    // argument has no valid UTF-16 reading. The text is built from single code units because a
    // universal character name may not denote a surrogate.
    const wchar_t broken[] = {L'p', L' ', L'o', L'k', L' ', 0xD800, L'x', 0};
    const std::vector<std::string> withBroken = Win32Arguments::fromCommandLine(broken);
    // The bad argument keeps its place as an empty string, so the number and positions of the
    // arguments do not shift.
    check(withBroken.size() == 2 && withBroken[0] == "ok" && withBroken[1].empty(),
          "an argument that is not valid UTF-16 becomes empty");
    check(Win32Arguments::fromCommandLine(nullptr).empty(), "no command line gives no arguments");
}

void testTheme(HWND window)
{
    // The function is set on Win32Theme itself, not passed per call, so it also serves the updates
    // that windowProcedure sets off through handleMessage. It has to be in place before the first
    // message is sent.
    Win32Theme::setAttributeFunction(&recordAttribute);
    setLightTheme(0);
    // Comparing with a filled optional keeps dark apart from unknown: an empty optional is not
    // equal to one that holds false.
    check(Win32Theme::usesLightTheme() == std::optional<bool>(false), "AppsUseLightTheme 0 reads as dark");
    recorder.attributes.clear();
    check(Win32Theme::update(window), "the title bar theme is applied");
    check(recorder.attributes.size() == 1 && recorder.attributes[0].first == Win32Theme::immersiveDarkModeAttribute &&
              recorder.attributes[0].second == TRUE,
          "dark apps ask for the immersive dark title bar");

    // The user switches to light while the program runs: Windows broadcasts the setting change.
    setLightTheme(1);
    recorder.attributes.clear();
    // The window belongs to this thread, so SendMessageW runs windowProcedure directly and the
    // recorder is filled when it returns. No message loop is needed. The text in lParam names the
    // setting that changed.
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    check(recorder.attributes.size() == 1 && recorder.attributes[0].second == FALSE,
          "a theme change while running turns the title bar light");
    // The value goes back to dark before the next message, so the expected TRUE differs from the
    // FALSE just applied. Repeating the last state without reading the registry again would fail.
    setLightTheme(0);
    recorder.attributes.clear();
    SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    check(recorder.attributes.size() == 1 && recorder.attributes[0].second == TRUE,
          "a colourisation change applies the theme again");
    recorder.attributes.clear();
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    check(recorder.attributes.empty(), "other setting changes leave the title bar alone");

    RegDeleteKeyValueW(HKEY_CURRENT_USER, personalize, L"AppsUseLightTheme");
    check(!Win32Theme::usesLightTheme().has_value(), "a missing value reads as unknown");
    // The list was already empty after the previous message, so anything in it now could only come
    // from this update.
    check(!Win32Theme::update(window) && recorder.attributes.empty(), "an unknown theme changes nothing");
    // The value has to exist again: with an unknown theme, update changes nothing and the system's
    // call would not be reached.
    setLightTheme(0);
    Win32Theme::setAttributeFunction(nullptr);
    Win32Theme::update(window);
    check(true, "the system's attribute call is loaded and survives being called");
}

void testDpi()
{
    // This comes before the monitor's DPI is read and before main places its window. A process
    // that is not DPI aware is told 96 and gets scaled coordinates back from Windows.
    check(Win32Dpi::enablePerMonitorAwareness(), "the process becomes per-monitor DPI aware");
    // 144 / 96 is 1.5, so 10 becomes 15, 1280 becomes 1920 and 720 becomes 1080.
    const Win32Dpi::Rect physical = Win32Dpi::scale({10, 10, 1280, 720}, 144);
    check(physical.x == 15 && physical.y == 15 && physical.width == 1920 && physical.height == 1080,
          "at 144 DPI the window is (15, 15) and 1920 by 1080");
    // 120 / 96 is 1.25. The sizes come out whole at 1600 and 900, so only the position shows the
    // cut: 12.5 becomes 12, not 13.
    const Win32Dpi::Rect truncated = Win32Dpi::scale({10, 10, 1280, 720}, 120);
    check(truncated.x == 12 && truncated.width == 1600 && truncated.height == 900, "125 % cuts to whole pixels");
    const UINT dpi = Win32Dpi::dpiNearest({10, 10});
    std::printf("monitor DPI: %u\n", dpi);
    // This holds only where the Wine prefix is set to 144 DPI. The value is printed first, so a
    // failure elsewhere shows what was read.
    check(dpi == 144, "the monitor's DPI is read (144 in this prefix)");
}

void testCaptureProtection(HWND window)
{
    // The list is emptied before each request, so comparing it whole proves which calls were made,
    // in which order, and that there were no others.
    recorder.affinities.clear();
    check(Win32CaptureProtection::set(window, true, &recordAffinity), "protection is granted");
    check(recorder.affinities == std::vector<DWORD>{Win32CaptureProtection::excluded},
          "protection asks to exclude the window from capture");
    recorder.affinities.clear();
    check(Win32CaptureProtection::set(window, false, &recordAffinity), "release is granted");
    check(recorder.affinities == std::vector<DWORD>{Win32CaptureProtection::none}, "release asks for no affinity");
    recorder.affinities.clear();
    // From here the exclusion is answered with FALSE. set must then try the monitor-only affinity,
    // which is accepted, so it still returns true and both requests are on record.
    recorder.refuseExclusion = true;
    check(Win32CaptureProtection::set(window, true, &recordAffinity) &&
              recorder.affinities ==
                  std::vector<DWORD>{Win32CaptureProtection::excluded, Win32CaptureProtection::monitorOnly},
          "older Windows falls back to the monitor-only affinity");
    // recordAffinity ignores the window and would still grant the monitor-only affinity, so the
    // false result has to come from set turning down the null window itself.
    check(!Win32CaptureProtection::set(nullptr, true, &recordAffinity), "no window, no protection");
    // The real call: Wine has only a stub, so only that it answers is checked.
    Win32CaptureProtection::set(window, true);
    Win32CaptureProtection::set(window, false);
    check(true, "the system's affinity call survives being called");
}

void testCom()
{
    // The apartment object has to stay alive while the thread's apartment type is queried below.
    Win32Com::Apartment apartment;
    check(apartment.isInitialized(), "COM starts on this thread");
    // Starts as the type the check does not accept, so a query that left it untouched could not
    // pass.
    APTTYPE type = APTTYPE_MTA;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    // The first single-threaded apartment of a process is reported as the main one, so both
    // answers count.
    check(SUCCEEDED(CoGetApartmentType(&type, &qualifier)) && (type == APTTYPE_STA || type == APTTYPE_MAINSTA),
          "as a single-threaded apartment");
}

void testConsoleStreams()
{
    using Win32Console::Result;
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    wchar_t path[MAX_PATH] = {};
    // With 0 as the number, Windows picks an unused name and creates the file. CREATE_ALWAYS below
    // then opens over that existing file.
    GetTempFileNameW(folder, L"srv", 0, path);
    // The file is deleted when its handle is closed at the end of the test, so nothing is left in
    // the temporary folder.
    const HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    check(file != INVALID_HANDLE_VALUE, "a file to send output to");
    // Only the kind of handle matters to needsReopen here; nothing is written to the pipe or read
    // from it.
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    check(CreatePipe(&readEnd, &writeEnd, nullptr, 0), "a pipe to send output to");
    // Output the parent sent to a file or a pipe stays there when its console is joined.
    check(!Win32Console::needsReopen(Result::attached, file), "attached: a stream sent to a file stays");
    check(!Win32Console::needsReopen(Result::attached, writeEnd), "attached: a stream sent to a pipe stays");
    check(Win32Console::needsReopen(Result::attached, nullptr), "attached: a stream that led nowhere goes there");
    check(Win32Console::needsReopen(Result::attached, INVALID_HANDLE_VALUE), "attached: an invalid one too");
    // A console of the program's own takes both streams.
    check(Win32Console::needsReopen(Result::created, file), "created: every stream goes to the new console");
    check(!Win32Console::needsReopen(Result::none, nullptr), "no console: nothing changes");
    CloseHandle(file);
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
}

// What the notification-area calls were asked.
struct TrayCall
{
    DWORD message;
    UINT flags;
    UINT callback;
    // The texts are copied into strings because the structure handed to recordTray is only lent
    // for the length of the call.
    std::wstring tip;
    std::wstring title;
    std::wstring body;
    UINT version;
};
// Grows through the whole tray test and is not cleared, so the checks look at the newest entries
// or compare the size before and after.
std::vector<TrayCall> trayCalls;
bool refuseTray = false;

BOOL WINAPI recordTray(DWORD message, PNOTIFYICONDATAW data)
{
    trayCalls.push_back(
        {message, data->uFlags, data->uCallbackMessage, data->szTip, data->szInfoTitle, data->szInfo, data->uVersion});
    // While refuseTray is set, every message is refused, not just the adding of the icon.
    return !refuseTray;
}

void testTrayNotifier()
{
    {
        Win32TrayNotifier notifier(&recordTray);
        check(!notifier.show(L"sarvento-access-1", L"Judul", L"Isi"), "no balloon before the icon is set up");
        // A refused setUp must leave the notifier able to try again: the same object succeeds two
        // steps later.
        refuseTray = true;
        check(!notifier.setUp(L"Sarvento Access", nullptr), "a refused icon is reported");
        refuseTray = false;
        check(notifier.setUp(L"Sarvento Access", nullptr), "the icon goes into the notification area");
        check(notifier.window() != nullptr, "with a hidden window to talk to");
        // setUp adds the icon and then sets the version, so the add is normally the last entry but
        // one. If no version call came, the last entry is taken, and the version check below fails
        // on its own. The reference is valid only until the next recorded call, because the vector
        // may move its elements.
        const TrayCall& added =
            trayCalls.back().message == NIM_SETVERSION ? trayCalls[trayCalls.size() - 2] : trayCalls.back();
        check(added.message == NIM_ADD && added.tip == L"Sarvento Access" &&
                  added.callback == Win32TrayNotifier::callbackMessage && (added.flags & NIF_MESSAGE),
              "added with the program's name and the notifier's message");
        check(trayCalls.back().message == NIM_SETVERSION && trayCalls.back().version == NOTIFYICON_VERSION_4,
              "speaking version 4");
        // The second setUp must report success without sending anything to the shell.
        const size_t before = trayCalls.size();
        check(notifier.setUp(L"Sarvento Access", nullptr) && trayCalls.size() == before, "set up once only");

        // NOTIFYICONDATAW has room for 64 characters of title and 256 of body, terminating null
        // included, so 100 and 400 are too long for both.
        const std::wstring longTitle(100, L'J');
        const std::wstring longBody(400, L'b');
        check(notifier.show(L"sarvento-access-101", longTitle, longBody), "a balloon is shown");
        const TrayCall& shown = trayCalls.back();
        check(shown.message == NIM_MODIFY && (shown.flags & NIF_INFO), "as the icon's balloon");
        check(shown.title == std::wstring(Win32TrayNotifier::maximumTitle, L'J') &&
                  shown.body == std::wstring(Win32TrayNotifier::maximumBody, L'b'),
              "long texts are cut to what the balloon holds");
        // The shell takes an empty body as a request to remove the balloon, so a single space is
        // sent in its place.
        check(notifier.show(L"sarvento-access-102", L"Rapat", L"") && trayCalls.back().body == L" ",
              "an empty body still shows a balloon");

        std::vector<std::wstring> clicked;
        notifier.setClickHandler([&clicked](const std::wstring& identifier) { clicked.push_back(identifier); });
        // In version 4 the low word of lParam carries the event and the high word the icon's
        // number, here 1. The balloon shown last, 102, has replaced 101 as the one a click refers
        // to.
        SendMessageW(notifier.window(), Win32TrayNotifier::callbackMessage, 0, MAKELPARAM(NIN_BALLOONUSERCLICK, 1));
        check(clicked.size() == 1 && clicked.front() == L"sarvento-access-102", "a click names the newest balloon");
        SendMessageW(notifier.window(), Win32TrayNotifier::callbackMessage, 0, MAKELPARAM(NIN_BALLOONUSERCLICK, 1));
        check(clicked.size() == 1, "and is taken once");
        // The timeout must drop identifier 103, so the click that follows finds nothing and the
        // count stays at 1.
        notifier.show(L"sarvento-access-103", L"Info", L"Baru");
        SendMessageW(notifier.window(), Win32TrayNotifier::callbackMessage, 0, MAKELPARAM(NIN_BALLOONTIMEOUT, 1));
        SendMessageW(notifier.window(), Win32TrayNotifier::callbackMessage, 0, MAKELPARAM(NIN_BALLOONUSERCLICK, 1));
        check(clicked.size() == 1, "a balloon that timed out has nothing to click");

        check(notifier.setTip(L"Sarvento Access \u2014 3 notifikasi belum dibaca"), "the tip is changed");
        check(trayCalls.back().message == NIM_MODIFY && (trayCalls.back().flags & NIF_TIP) &&
                  trayCalls.back().tip == L"Sarvento Access \u2014 3 notifikasi belum dibaca",
              "as the icon's tip");
        // The tip field holds 128 characters with its terminating null, so 200 have to be cut.
        check(notifier.setTip(std::wstring(200, L't')) &&
                  trayCalls.back().tip == std::wstring(Win32TrayNotifier::maximumTip, L't'),
              "a long tip is cut to what the icon holds");
        int activated = 0;
        int menus = 0;
        notifier.setIconHandlers([&activated] { ++activated; }, [&menus] { ++menus; });
        // Mouse selection and keyboard selection arrive as two different events, and both must
        // reach the first handler, which brings activated to 2.
        SendMessageW(notifier.window(), Win32TrayNotifier::callbackMessage, 0, MAKELPARAM(NIN_SELECT, 1));
        SendMessageW(notifier.window(), Win32TrayNotifier::callbackMessage, 0, MAKELPARAM(NIN_KEYSELECT, 1));
        check(activated == 2 && menus == 0, "a click or Enter on the icon asks for the window");
        SendMessageW(notifier.window(), Win32TrayNotifier::callbackMessage, 0, MAKELPARAM(WM_CONTEXTMENU, 1));
        check(activated == 2 && menus == 1, "a right click asks for the menu");
        check(clicked.size() == 1, "clicks on the icon are no clicks on a balloon");
    }
    {
        Win32TrayNotifier tipFirst(&recordTray);
        // No icon exists yet, so the tip has to be kept until setUp, where it takes the place of
        // the name passed there.
        tipFirst.setTip(L"Sarvento Access \u2014 1 notifikasi belum dibaca");
        tipFirst.setUp(L"Sarvento Access", nullptr);
        const TrayCall& added =
            trayCalls.back().message == NIM_SETVERSION ? trayCalls[trayCalls.size() - 2] : trayCalls.back();
        check(added.message == NIM_ADD && added.tip == L"Sarvento Access \u2014 1 notifikasi belum dibaca",
              "a tip set before the icon is there goes in with it");
    }
    // Both notifiers are gone by now. The newest recorded call is the one made when the second was
    // destroyed at the end of its block.
    check(trayCalls.back().message == NIM_DELETE, "the icon leaves the notification area with the notifier");

    // Built without a replacement function, so it talks to the shell. The results are ignored, and
    // only getting past the calls counts.
    Win32TrayNotifier real;
    real.setUp(L"Sarvento Access", nullptr);
    real.show(L"sarvento-access-1", L"Sarvento Access", L"Tes");
    check(true, "the shell's own calls survive being called");
}

void testRunEntry()
{
    // A name of its own keeps the test away from the entry of an installed program.
    const std::wstring name = L"Sarvento Access (test)";
    // Clears what an interrupted earlier run may have left, so the next check starts from a known
    // state.
    Win32RunEntry::remove(name);
    check(!Win32RunEntry::read(name).has_value(), "no Run entry to begin with");
    const std::wstring command =
        Win32RunEntry::command(L"C:\\Program Files\\Sarvento\\sarvento_access.exe", L"--minimized");
    check(command == L"\"C:\\Program Files\\Sarvento\\sarvento_access.exe\" --minimized",
          "the program's path is quoted, the option follows");
    check(Win32RunEntry::command(L"C:\\a.exe", L"") == L"\"C:\\a.exe\"", "no arguments, no trailing space");
    check(Win32RunEntry::install(name, command), "the Run entry is written");
    check(Win32RunEntry::read(name) == command, "and reads back as written");
    wchar_t raw[512] = {};
    // The size is in bytes, not characters.
    DWORD size = sizeof(raw);
    DWORD type = 0;
    // The value is read through the registry API, independently of Win32RunEntry::read. Accepting
    // any type lets the check see the stored type itself, and RegGetValueW makes sure that a
    // string ends in a null, so comparing with raw is sound.
    check(RegGetValueW(HKEY_CURRENT_USER, Win32RunEntry::runKey, name.c_str(), RRF_RT_ANY, &type, raw, &size) ==
                  ERROR_SUCCESS &&
              type == REG_SZ && command == raw,
          "under the current user's Run key, as a string");
    const std::wstring moved = Win32RunEntry::command(L"D:\\Sarvento\\sarvento_access.exe", L"--minimized");
    check(Win32RunEntry::install(name, moved) && Win32RunEntry::read(name) == moved, "a moved program replaces it");
    check(Win32RunEntry::remove(name) && !Win32RunEntry::read(name).has_value(), "switched off, the entry is gone");
    check(Win32RunEntry::remove(name), "removing what is not there is no failure");
}

std::vector<DWORD> allowedProcesses;
std::vector<HWND> foregroundAsked;

BOOL WINAPI recordAllow(DWORD processId)
{
    allowedProcesses.push_back(processId);
    return TRUE;
}

BOOL WINAPI recordForeground(HWND window)
{
    foregroundAsked.push_back(window);
    return TRUE;
}

void testForeground(HWND window)
{
    check(Win32Foreground::allow(4242, &recordAllow) && allowedProcesses == std::vector<DWORD>{4242},
          "the later start lets the running process take the foreground");
    // The list still holds the single entry from the call before, which shows that process 0 was
    // turned down before the system function was asked.
    check(!Win32Foreground::allow(0, &recordAllow) && allowedProcesses.size() == 1, "no process, nothing allowed");
    Win32Foreground::allow(GetCurrentProcessId());
    check(true, "the system's AllowSetForegroundWindow survives being called");

    // Minimising first gives bringForward something to restore. recordForeground only takes notes,
    // so the restoring has to be done by bringForward itself.
    ShowWindow(window, SW_SHOWMINIMIZED);
    check(IsIconic(window), "a minimised window to bring forward");
    check(Win32Foreground::bringForward(window, &recordForeground), "the window is brought forward");
    check(!IsIconic(window) && IsWindowVisible(window), "restored from the taskbar");
    check(foregroundAsked == std::vector<HWND>{window}, "and asks for the foreground");
    check(!Win32Foreground::bringForward(nullptr, &recordForeground) && foregroundAsked.size() == 1,
          "no window, nothing asked");
    ShowWindow(window, SW_SHOWMINIMIZED);
    Win32Foreground::bringForward(window);
    check(!IsIconic(window), "the system's SetForegroundWindow path restores it too");
    // Hidden again, as it was before this test.
    ShowWindow(window, SW_HIDE);
}

// Expects physical pixels, already scaled, and passes them on unchanged. The style lacks
// WS_VISIBLE, so the window stays hidden until a test shows it.
HWND createWindow(const Win32Dpi::Rect& physical)
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"SarventoWin32HostTest";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"Sarvento Access", WS_OVERLAPPEDWINDOW, physical.x,
                           physical.y, physical.width, physical.height, nullptr, nullptr, windowClass.hInstance,
                           nullptr);
}

} // namespace

void testAppId()
{
    // Wine answers the read-back with E_NOTIMPL, so only the call itself is checked here.
    check(Win32AppId::set(), "the process takes the application user model id");
}

int main()
{
    // Attached before the first check prints, so that the results can reach the console the
    // program was started from.
    const Win32Console::Result console = Win32Console::attach();
    check(console != Win32Console::Result::created, "no debugger, so no console of its own");
    testConsoleStreams();
    testTrayNotifier();
    testArguments();
    testDpi();
    testCom();
    testRunEntry();
    testAppId();
    // testDpi has already made the process DPI aware, so the DPI read here and the rectangle read
    // back below are both in real pixels.
    const Win32Dpi::Rect physical = Win32Dpi::scale({10, 10, 1280, 720}, Win32Dpi::dpiNearest({10, 10}));
    HWND window = createWindow(physical);
    check(window != nullptr, "the window is created (hidden)");
    // Without a window the three tests that need one are skipped; the failure itself is already
    // counted.
    if (window) {
        Win32Dpi::enableNonClientScaling(window);
        RECT rect{};
        GetWindowRect(window, &rect);
        // RECT stores edges, so width and height are differences. At 144 DPI the expected edges
        // are 15, 15, 1935 and 1095.
        check(rect.left == physical.x && rect.top == physical.y && rect.right - rect.left == physical.width &&
                  rect.bottom - rect.top == physical.height,
              "the window sits at the scaled place and size");
        check(!IsWindowVisible(window), "and stays hidden until shown");
        testTheme(window);
        testCaptureProtection(window);
        testForeground(window);
        DestroyWindow(window);
    }
    std::printf("%d failed\n", failures);
    return failures;
}
