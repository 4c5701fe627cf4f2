// Private to the binding: texts and lists that the engine hands out, copied
// into values and given back to the engine.
#pragma once

#include <corvane/Values.h>
#include <corvane/libvlc_types.h>

#include <string>
#include <vector>

namespace corvane::detail {

// A copy of `text` ("" for null), which is then freed as the engine wants.
std::string TakeEngineString(char* text);

// A copy of `text`, "" for null, which stays the engine's.
inline std::string Text(const char* text) { return text != nullptr ? text : ""; }

// The entries of `list`, which is then released.
std::vector<TrackDescription> TakeTrackList(libvlc_track_description_t* list);

// The entries of `list`, which is then released.
std::vector<AudioDevice> TakeDeviceList(libvlc_audio_output_device_t* list);

}  // namespace corvane::detail
