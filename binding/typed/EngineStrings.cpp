/*
 * Turns strings and linked lists allocated by the engine into C++ values and releases the
 * originals, so callers own plain copies. Every text is copied before the release, which frees the
 * memory it points into.
 */
#include "EngineStrings.h"

#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>

#include <cstdlib>

namespace corvane::detail {

// Null comes back as "", so a caller cannot tell it from an empty text.
std::string TakeEngineString(char* text) {
    if (text == nullptr) return {};
    std::string copy(text);
    // Before 2.0.0 libvlc_free is a stand-in; the engine's heap is the C
    // library's there.
    if (Serves(gates::libvlc_free)) EntryPoints.libvlc_free(text);
    else std::free(text);
    return copy;
}

std::vector<TrackDescription> TakeTrackList(libvlc_track_description_t* list) {
    std::vector<TrackDescription> tracks;
    for (const libvlc_track_description_t* entry = list; entry != nullptr; entry = entry->p_next)
        tracks.push_back({entry->i_id, Text(entry->psz_name)});
    // A null list skips both releases and gives an empty vector. Otherwise the gate picks the
    // newer release call where the engine serves it, and the older one elsewhere.
    if (list == nullptr) return tracks;
    if (Serves(gates::libvlc_track_description_list_release))
        EntryPoints.libvlc_track_description_list_release(list);
    else EntryPoints.libvlc_track_description_release(list);
    return tracks;
}

std::vector<AudioDevice> TakeDeviceList(libvlc_audio_output_device_t* list) {
    std::vector<AudioDevice> devices;
    for (const libvlc_audio_output_device_t* entry = list; entry != nullptr; entry = entry->p_next)
        devices.push_back({Text(entry->psz_device), Text(entry->psz_description)});
    if (list != nullptr) EntryPoints.libvlc_audio_output_device_list_release(list);
    return devices;
}

}  // namespace corvane::detail
