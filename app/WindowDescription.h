// The main window as stored: its caption, outer place and size, menu texts
// and the error box's caption. Both shells build their window from it, and
// the end-to-end probes check the windows against it.
//
// The texts are plain string macros so that the Windows resource compiler,
// which builds the menu of DemoCorvane.rc, reads them as well.
#pragma once

#define WINDOW_CAPTION "DemoCorvane"
#define WINDOW_MENU_FILE "File"
#define WINDOW_MENU_FILE_OPEN "Open"
#define WINDOW_MENU_FILE_QUIT "Quit"
#define WINDOW_ERROR_CAPTION "Error"

#ifndef RC_INVOKED
namespace window_description {

constexpr const char* Caption = WINDOW_CAPTION;
constexpr const char* MenuFile = WINDOW_MENU_FILE;
constexpr const char* MenuFileOpen = WINDOW_MENU_FILE_OPEN;
constexpr const char* MenuFileQuit = WINDOW_MENU_FILE_QUIT;
constexpr const char* ErrorCaption = WINDOW_ERROR_CAPTION;

// In pixels, the frame included: where the frame's corner stands and how
// large the window is with its frame.
constexpr int Left = 192;
constexpr int Top = 107;
constexpr int Width = 561;
constexpr int Height = 447;

// The texts a shell draws on the background: a share of the client area's
// height, never so small they cannot be read; the title larger, in per cent.
constexpr int TextShareOfHeight = 16;
constexpr int MinTextPixels = 12;
constexpr int TitlePercent = 130;

// A remembered window size is taken between these, in pixels a side.
constexpr int MinRememberedSide = 100;
constexpr int MaxRememberedSide = 16384;

}  // namespace window_description
#endif
