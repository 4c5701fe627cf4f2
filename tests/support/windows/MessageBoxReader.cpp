/*
 * Polls the desktop for a visible window with a given caption, then copies its child controls into
 * a MessageBoxContents. ReadChild gets that struct through the enumeration's LPARAM and sorts each
 * child by window class. PressFirstButton works on the window handle kept there, so it needs a
 * result whose window is not null.
 */
#include "MessageBoxReader.h"

namespace {

std::string ClassOf(HWND window) {
    char name[64];
    return std::string(name, static_cast<std::size_t>(GetClassNameA(window, name, sizeof name)));
}

std::string TextOf(HWND window) {
    char text[1024];
    return std::string(text, static_cast<std::size_t>(GetWindowTextA(window, text, sizeof text)));
}

BOOL CALLBACK ReadChild(HWND child, LPARAM parameter) {
    auto& box = *reinterpret_cast<MessageBoxContents*>(parameter);
    const std::string type = ClassOf(child);
    if (lstrcmpiA(type.c_str(), "Button") == 0) {
        box.buttons.push_back(TextOf(child));
    } else if (lstrcmpiA(type.c_str(), "Static") == 0) {
        // The icon is a static control too, one without text.
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) box.hasIcon = true;
        else box.text += TextOf(child);
    }
    return TRUE;
}

// The topmost visible top-level window with that caption: a program may
// keep hidden windows of the same caption (an installer does).
HWND VisibleWindow(const char* caption) {
    HWND window = nullptr;
    // Each search resumes after the previous hit, so hidden windows of that caption are passed
    // over.
    while ((window = FindWindowExA(nullptr, window, nullptr, caption)) != nullptr) {
        if (IsWindowVisible(window)) return window;
    }
    return nullptr;
}

}  // namespace

MessageBoxContents WaitForMessageBox(const char* caption, DWORD milliseconds) {
    MessageBoxContents box;
    const DWORD start = GetTickCount();
    HWND found = nullptr;
    while ((found = VisibleWindow(caption)) == nullptr) {
        // Unsigned subtraction stays right when the tick counter wraps to zero. The test follows a
        // search, so even 0 milliseconds gets one look.
        if (GetTickCount() - start > milliseconds) return box;
        Sleep(50);
    }
    box.window = found;
    EnumChildWindows(found, ReadChild, reinterpret_cast<LPARAM>(&box));
    GetWindowRect(found, &box.frame);
    return box;
}

void PressFirstButton(const MessageBoxContents& box) {
    HWND button = FindWindowExA(box.window, nullptr, "Button", nullptr);
    PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}
