// What the program-under-Wine check does to and reads from the running Windows program as a user and
// Windows would: keys and clicks through SendInput into its main window, its entry in the Credential
// Manager, its window's display affinity, and a picture of its window. Plain Win32, no Qt.
//
//   win_probe wait SECONDS               until the main window is on screen (0), else 1
//   win_probe keys TOKEN...              "{TAB}", "{ENTER}", "{ESC}", "{CTRL+X}", "{F5}" or text to type
//   win_probe click X Y                  a left click at a point of the main window, as in its shot
//   win_probe wheel X Y NOTCHES          the wheel turned over a point of the main window (negative: down)
//   win_probe credential TARGET          "present N bytes" (0) or "absent" (1): a generic credential
//   win_probe forget TARGET              deletes that generic credential, if there is one
//   win_probe affinity                   the main window's display affinity, as GetWindowDisplayAffinity says
//   win_probe shot FILE                  the main window as it is on screen, a 24-bit BMP
//   win_probe windows                    every visible top-level window: class, place and text
//   win_probe hover X Y                  the pointer to a point of the screen
#include <windows.h>

#include <shellapi.h>
#include <wincred.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The text as UTF-8: the C runtime's own conversion stops at the first character outside its code page.
std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string converted(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) {
        WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), size, nullptr, nullptr);
    }
    return converted;
}

const wchar_t* const title = L"Sarvento Access";

BOOL CALLBACK takeMainWindow(HWND window, LPARAM found)
{
    wchar_t text[64] = {};
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr && GetWindowTextW(window, text, 64) > 0 &&
        std::wcscmp(text, title) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

HWND mainWindow()
{
    HWND found = nullptr;
    EnumWindows(takeMainWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND foregroundMainWindow()
{
    HWND window = mainWindow();
    if (!window) {
        std::fprintf(stderr, "no window \"%ls\"\n", title);
        return nullptr;
    }
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    SetForegroundWindow(window);
    Sleep(300);
    return window;
}

void send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Sleep(80);
}

INPUT key(WORD virtualKey, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void typeText(const std::wstring& text)
{
    for (const wchar_t character : text) {
        INPUT down = {};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = character;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        send({down, up});
    }
}

WORD namedKey(const std::wstring& name)
{
    if (name == L"TAB") {
        return VK_TAB;
    }
    if (name == L"ENTER") {
        return VK_RETURN;
    }
    if (name == L"ESC") {
        return VK_ESCAPE;
    }
    if (name.size() >= 2 && name[0] == L'F') {
        return static_cast<WORD>(VK_F1 + std::stoi(name.substr(1)) - 1);
    }
    if (name.size() == 1) {
        return static_cast<WORD>(name[0]);
    }
    return 0;
}

bool pressToken(const std::wstring& token)
{
    if (token.size() < 3 || token.front() != L'{' || token.back() != L'}') {
        typeText(token);
        return true;
    }
    std::wstring name = token.substr(1, token.size() - 2);
    const bool control = name.rfind(L"CTRL+", 0) == 0;
    if (control) {
        name = name.substr(5);
    }
    const WORD virtualKey = namedKey(name);
    if (virtualKey == 0) {
        std::fprintf(stderr, "unknown key %ls\n", token.c_str());
        return false;
    }
    if (control) {
        send({key(VK_CONTROL, false), key(virtualKey, false), key(virtualKey, true), key(VK_CONTROL, true)});
    } else {
        send({key(virtualKey, false), key(virtualKey, true)});
    }
    return true;
}

int keys(const std::vector<std::wstring>& tokens)
{
    if (!foregroundMainWindow()) {
        return 1;
    }
    for (const std::wstring& token : tokens) {
        if (!pressToken(token)) {
            return 2;
        }
    }
    return 0;
}

// Rests the pointer at x, y of the program's window; false without the window.
bool pointAt(int x, int y)
{
    HWND window = foregroundMainWindow();
    if (!window) {
        return false;
    }
    RECT area = {};
    GetWindowRect(window, &area);
    SetCursorPos(area.left + x, area.top + y);
    Sleep(100);
    return true;
}

int click(int x, int y)
{
    if (!pointAt(x, y)) {
        return 1;
    }
    INPUT down = {};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    send({down, up});
    return 0;
}

int wheel(int x, int y, int notches)
{
    if (!pointAt(x, y)) {
        return 1;
    }
    for (int notch = 0; notch < (notches < 0 ? -notches : notches); ++notch) {
        INPUT turn = {};
        turn.type = INPUT_MOUSE;
        turn.mi.dwFlags = MOUSEEVENTF_WHEEL;
        turn.mi.mouseData = static_cast<DWORD>(notches < 0 ? -WHEEL_DELTA : WHEEL_DELTA);
        send({turn});
    }
    return 0;
}

int credential(const std::wstring& target)
{
    PCREDENTIALW found = nullptr;
    if (!CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &found)) {
        std::printf("absent (error %lu)\n", GetLastError());
        return 1;
    }
    std::printf("present %lu bytes\n", found->CredentialBlobSize);
    CredFree(found);
    return 0;
}

int forget(const std::wstring& target)
{
    if (!CredDeleteW(target.c_str(), CRED_TYPE_GENERIC, 0) && GetLastError() != ERROR_NOT_FOUND) {
        std::printf("not deleted (error %lu)\n", GetLastError());
        return 1;
    }
    return 0;
}

int affinity()
{
    HWND window = mainWindow();
    if (!window) {
        std::fprintf(stderr, "no window \"%ls\"\n", title);
        return 1;
    }
    DWORD value = 0xffffffff;
    SetLastError(0);
    const BOOL read = GetWindowDisplayAffinity(window, &value);
    std::printf("GetWindowDisplayAffinity: %s, affinity %lu, error %lu\n", read ? "TRUE" : "FALSE", value,
                GetLastError());
    return read ? 0 : 2;
}

int shot(const std::wstring& file)
{
    HWND window = mainWindow();
    if (!window) {
        std::fprintf(stderr, "no window \"%ls\"\n", title);
        return 1;
    }
    RECT area = {};
    GetWindowRect(window, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD pixelBytes = rowBytes * static_cast<DWORD>(height);
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4d42;
    header.bfOffBits = sizeof(header) + sizeof(info.bmiHeader);
    header.bfSize = header.bfOffBits + pixelBytes;
    int status = 2;
    if (FILE* out = _wfopen(file.c_str(), L"wb")) {
        std::fwrite(&header, sizeof(header), 1, out);
        std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out);
        std::fwrite(pixels, 1, pixelBytes, out);
        std::fclose(out);
        status = 0;
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return status;
}

BOOL CALLBACK printWindow(HWND window, LPARAM)
{
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    wchar_t className[128] = {};
    GetClassNameW(window, className, 128);
    wchar_t text[512] = {};
    // A tooltip answers with the text it shows; SendMessage reaches a window of another process too.
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    RECT area = {};
    GetWindowRect(window, &area);
    std::printf("%s | %ld,%ld %ldx%ld | %s\n", utf8(className).c_str(), area.left, area.top, area.right - area.left,
                area.bottom - area.top, utf8(text).c_str());
    return TRUE;
}

int windows()
{
    EnumWindows(printWindow, 0);
    std::fflush(stdout);
    return 0;
}

int hover(int x, int y)
{
    SetCursorPos(x, y);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    send({move});
    return 0;
}

int wait(int seconds)
{
    for (int tenth = 0; tenth < seconds * 10; ++tenth) {
        if (mainWindow()) {
            return 0;
        }
        Sleep(100);
    }
    return 1;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments(words + 1, words + count);
    LocalFree(words);
    if (arguments.empty()) {
        std::fprintf(stderr,
                     "usage: win_probe wait|keys|click|wheel|credential|forget|affinity|shot|windows|hover ...\n");
        return 64;
    }
    const std::wstring command = arguments.front();
    arguments.erase(arguments.begin());
    if (command == L"wait" && arguments.size() == 1) {
        return wait(std::stoi(arguments[0]));
    }
    if (command == L"keys") {
        return keys(arguments);
    }
    if (command == L"click" && arguments.size() == 2) {
        return click(std::stoi(arguments[0]), std::stoi(arguments[1]));
    }
    if (command == L"wheel" && arguments.size() == 3) {
        return wheel(std::stoi(arguments[0]), std::stoi(arguments[1]), std::stoi(arguments[2]));
    }
    if (command == L"credential" && arguments.size() == 1) {
        return credential(arguments[0]);
    }
    if (command == L"forget" && arguments.size() == 1) {
        return forget(arguments[0]);
    }
    if (command == L"affinity" && arguments.empty()) {
        return affinity();
    }
    if (command == L"windows" && arguments.empty()) {
        return windows();
    }
    if (command == L"hover" && arguments.size() == 2) {
        return hover(std::stoi(arguments[0]), std::stoi(arguments[1]));
    }
    if (command == L"shot" && arguments.size() == 1) {
        return shot(arguments[0]);
    }
    std::fprintf(stderr, "win_probe: unknown command or arguments\n");
    return 64;
}
