// SetPlayerWindow on Linux: the player shell hands over an X11 window id (the
// Qt shell forces xcb), which libVLC takes as a 32-bit number.
#include <corvane/EntryPointTable.h>
#include <corvane/SetPlayerWindow.h>

namespace corvane {

void SetPlayerWindow(libvlc_media_player_t* player, NativeWindow window) {
    EntryPoints.libvlc_media_player_set_xwindow(player, static_cast<std::uint32_t>(window));
}

}  // namespace corvane
