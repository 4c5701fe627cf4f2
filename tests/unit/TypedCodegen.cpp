// Pairs of functions, a typed call and the same raw call through the table,
// compiled at -O2 for TypedCodegenTest.cmake, which compares their machine
// code: a typed call must cost the same instructions as the raw one behind
// the test a careful caller makes of the pointer (an empty handle answers
// its neutral value without calling the engine). Each raw function takes
// what the typed one holds: the handle's engine pointer, read from memory.
#include <corvane/Engine.h>

using namespace corvane;

extern "C" {

void RawPause(libvlc_media_player_t* const* player) {
    if (*player == nullptr) return;
    EntryPoints.libvlc_media_player_pause(*player);
}
void TypedPause(const MediaPlayer& player) { player.pause(); }

libvlc_time_t RawTime(libvlc_media_player_t* const* player) {
    if (*player == nullptr) return -1;
    return EntryPoints.libvlc_media_player_get_time(*player);
}
libvlc_time_t TypedTime(const MediaPlayer& player) { return player.time().count(); }

float RawPosition(libvlc_media_player_t* const* player) {
    if (*player == nullptr) return -1.0f;
    return EntryPoints.libvlc_media_player_get_position(*player);
}
float TypedPosition(const MediaPlayer& player) { return player.position(); }

void RawSetScale(libvlc_media_player_t* const* player, float factor) {
    if (*player == nullptr) return;
    EntryPoints.libvlc_video_set_scale(*player, factor);
}
void TypedSetScale(const MediaPlayer& player, float factor) { player.setScale(factor); }

int RawVolume(libvlc_media_player_t* const* player) {
    if (*player == nullptr) return -1;
    return EntryPoints.libvlc_audio_get_volume(*player);
}
int TypedVolume(const MediaPlayer& player) { return player.volume(); }

}  // extern "C"
