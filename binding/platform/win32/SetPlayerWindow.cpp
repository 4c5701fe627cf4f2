// SetPlayerWindow on Windows: the window is an HWND.
#include <corvane/EntryPointTable.h>
#include <corvane/SetPlayerWindow.h>

namespace corvane {

void SetPlayerWindow(libvlc_media_player_t* player, NativeWindow window) {
    EntryPoints.libvlc_media_player_set_hwnd(player, reinterpret_cast<void*>(window));
}

}  // namespace corvane
