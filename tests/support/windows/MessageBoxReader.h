// Finds a message box that another process shows, by its caption, and
// reads it the way a user sees it: its text and its buttons.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct MessageBoxContents {
    HWND window = nullptr;
    std::string text;                  // the message, without the icon
    std::vector<std::string> buttons;  // their captions, in child order
    bool hasIcon = false;
    RECT frame = {};
};

// Waits up to `milliseconds` for a visible top-level window captioned
// `caption`; its contents, or a null window when none came.
MessageBoxContents WaitForMessageBox(const char* caption, DWORD milliseconds);

// Presses the box's first button, as a click on it would.
void PressFirstButton(const MessageBoxContents& box);
