// SetPlayerWindow, the one wrapper around a table call.
#include <corvane/EntryPointTable.h>

namespace corvane {

void SetPlayerWindow(libvlc_media_player_t* player, NativeWindow window) {
#ifdef _WIN32
    EntryPoints.libvlc_media_player_set_hwnd(player, reinterpret_cast<void*>(window));
#else
    // Linux: the player shell hands over an X11 window id (the Qt shell
    // forces xcb), which libVLC takes as a 32-bit number.
    EntryPoints.libvlc_media_player_set_xwindow(player, static_cast<std::uint32_t>(window));
#endif
}

}  // namespace corvane
