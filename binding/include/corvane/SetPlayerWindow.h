/// @file
/// Handing the window to draw the video into to a media player of the engine.
#pragma once

#include <corvane/Export.h>
#include <corvane/libvlc_types.h>

#include <cstdint>

namespace corvane {

/// A native window handle: HWND on Windows, X11 window id on Linux.
using NativeWindow = std::uintptr_t;

/// Hands `window` to `player` as the window to draw the video into
/// (libvlc_media_player_set_hwnd on Windows, _set_xwindow on Linux). Call it
/// before playback starts, after a successful load.
CORVANE_EXPORT void SetPlayerWindow(libvlc_media_player_t* player, NativeWindow window);

}  // namespace corvane
