// Reads DemoCorvane's windows for the end-to-end test, which drives them
// with xdotool as a user would. Runs in the player's Wine prefix and writes
// "key=value" lines; exits with 1 when the window did not come.
//
//   WindowProbe box CAPTION   a message box: its text, buttons and icon,
//                             where it is, where its first button is, and
//                             whether the main window was visible meanwhile
//   WindowProbe main PLAYER   the main window "DemoCorvane": its handle,
//                             frame and style, where its client area and its
//                             File menu are, the button-face colour, and the
//                             menu stored in PLAYER (the .exe)
//   WindowProbe focus CAPTION whether the window titled CAPTION is the
//                             foreground window, and the text of its control
//                             with the keyboard focus (a dialog's field)
//   WindowProbe describe      the window description (DescribeWindow.h)
#include "DescribeWindow.h"
#include "MainFormResources.h"
#include "MessageBoxReader.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD Patience = 30000;
constexpr const char* MainCaption = window_description::Caption;

std::string MenuText(HMENU menu, UINT position) {
    char text[256];
    const int length = GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return std::string(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

// "File:Open,Quit": each top item with the items below it.
std::string MenuOutline(HMENU menu) {
    std::string outline;
    for (int top = 0; top < GetMenuItemCount(menu); ++top) {
        if (top > 0) outline += ';';
        outline += MenuText(menu, static_cast<UINT>(top)) + ':';
        const HMENU items = GetSubMenu(menu, top);
        for (int item = 0; items != nullptr && item < GetMenuItemCount(items); ++item) {
            if (item > 0) outline += ',';
            outline += MenuText(items, static_cast<UINT>(item));
        }
    }
    return outline;
}

void PrintCentre(const char* key, const RECT& rect) {
    std::printf("%s=%ld,%ld\n", key, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

int ProbeBox(const char* caption) {
    const MessageBoxContents box = WaitForMessageBox(caption, Patience);
    if (box.window == nullptr) return 1;
    const HWND main = FindWindowA(nullptr, MainCaption);
    std::printf("text=%s\n", box.text.c_str());
    std::string buttons;
    for (const std::string& button : box.buttons) buttons += (buttons.empty() ? "" : ",") + button;
    std::printf("buttons=%s\n", buttons.c_str());
    std::printf("icon=%d\n", box.hasIcon);
    std::printf("owner=%d\n", GetWindow(box.window, GW_OWNER) != nullptr);
    std::printf("main=%s\n", main == nullptr         ? "absent"
                             : IsWindowVisible(main) ? "visible"
                                                     : "hidden");
    PrintCentre("centre", box.frame);
    std::printf("screen=%d,%d\n", GetSystemMetrics(SM_CXSCREEN) / 2,
                GetSystemMetrics(SM_CYSCREEN) / 2);
    RECT button;
    GetWindowRect(FindWindowExA(box.window, nullptr, "Button", nullptr), &button);
    PrintCentre("button", button);
    return 0;
}

// Wine shares no menu across processes: the menu's items are read from the
// player's own resources, its presence from the window.
int ProbeMain(const char* player) {
    const DWORD start = GetTickCount();
    HWND main = nullptr;
    while ((main = FindWindowA(nullptr, MainCaption)) == nullptr || !IsWindowVisible(main)) {
        if (GetTickCount() - start > Patience) return 1;
        Sleep(50);
    }
    RECT frame;
    GetWindowRect(main, &frame);
    std::printf("hwnd=%lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(main)));
    std::printf("frame=%ld,%ld,%ld,%ld\n", frame.left, frame.top, frame.right - frame.left,
                frame.bottom - frame.top);
    const LONG style = GetWindowLongA(main, GWL_STYLE);
    std::printf("overlapped=%d\n", (style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW);
    std::printf("clipchildren=%d\n", (style & WS_CLIPCHILDREN) != 0);
    std::printf("topmost=%d\n", (GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);

    RECT client;
    GetClientRect(main, &client);
    MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&client), 2);
    PrintCentre("client", client);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    std::printf("buttonface=%d,%d,%d\n", GetRValue(face), GetGValue(face), GetBValue(face));
    // The menu bar lies right above the client area; File is its first item.
    std::printf("file=%ld,%ld\n", client.left + 12, client.top - GetSystemMetrics(SM_CYMENU) / 2);

    std::printf("menubar=%d\n", GetMenu(main) != nullptr);
    const HMODULE resources = LoadLibraryExA(player, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const HMENU menu =
        resources != nullptr ? LoadMenuA(resources, MAKEINTRESOURCEA(ID_MAIN_MENU)) : nullptr;
    std::printf("menu=%s\n", menu != nullptr ? MenuOutline(menu).c_str() : "");
    return 0;
}

int ProbeFocus(const char* caption) {
    const HWND window = FindWindowA(nullptr, caption);
    if (window == nullptr) return 1;
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) ||
        thread.hwndFocus == nullptr)
        return 1;
    std::printf("foreground=%d\n", GetForegroundWindow() == window);
    // WM_GETTEXT reaches a control of another process; the text in UTF-8.
    wchar_t text[4096] = {};
    SendMessageW(thread.hwndFocus, WM_GETTEXT, sizeof text / sizeof *text,
                 reinterpret_cast<LPARAM>(text));
    char utf8[3 * 4096] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("text=%s\n", utf8);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "box" && argc > 2) return ProbeBox(argv[2]);
    if (command == "main" && argc > 2) return ProbeMain(argv[2]);
    if (command == "focus" && argc > 2) return ProbeFocus(argv[2]);
    if (command == "describe") {
        PrintWindowDescription();
        return 0;
    }
    std::fprintf(stderr,
                 "usage: WindowProbe box CAPTION | main PLAYER | focus CAPTION | describe\n");
    return 2;
}
