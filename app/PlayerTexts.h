// The short texts the player shows of what plays, in UTF-8.
#pragma once

#include <corvane/libvlc_types.h>

#include <string>

// A time as players show it: 01:05, or 1:01:05 with the hours.
std::string TimeText(corvane::libvlc_time_t milliseconds, bool withHours);
// "00:42 / 03:10"; hours from an hour on; the length only once known (> 0).
std::string TimeAndLength(corvane::libvlc_time_t time, corvane::libvlc_time_t length);
// A bar of cells for the engine's text, filled up to the position (0 to 1).
std::string PositionBar(double position);
// "Speed 1.25×": two decimals at most, none when whole.
std::string SpeedText(float rate);
// A track's name as the engine gives it, "Track 2 - [English]", without
// what the track's place says already: "English".
std::string TrackName(const char* name);
