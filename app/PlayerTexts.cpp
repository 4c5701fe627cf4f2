/*
 * Turns playback values into display text, each function from its arguments alone; TimeAndLength()
 * chooses the format that TimeText() applies.
 */
#include "PlayerTexts.h"

#include <algorithm>
#include <cstdio>

namespace {

// The position bar's cells, in the engine's text.
constexpr int BarCells = 12;

}  // namespace

std::string TimeText(corvane::libvlc_time_t milliseconds, bool withHours) {
    const long long seconds = milliseconds / 1000;
    char text[32];
    if (withHours)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    else std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

std::string TimeAndLength(corvane::libvlc_time_t time, corvane::libvlc_time_t length) {
    // The larger value decides for both, so they match: "0:00:42 / 1:00:00".
    const bool withHours = std::max(time, length) >= 3'600'000;
    return length > 0 ? TimeText(time, withHours) + " / " + TimeText(length, withHours)
                      : TimeText(time, withHours);
}

std::string PositionBar(double position) {
    // Adding 0.5 rounds to the nearest cell: 0.05 gives 1.1, so one cell.
    const int filled = static_cast<int>(position * BarCells + 0.5);
    std::string bar;
    for (int i = 0; i < BarCells; ++i) bar += i < filled ? "\xE2\x94\x81" : "\xE2\x94\x80";
    return bar;
}

std::string SpeedText(float rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rate));
    // The point stops the loop before the whole part: "10.00" becomes "10.", then "10".
    std::string shown = text;
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    return "Speed " + shown + "\xC3\x97";
}

std::string TrackName(const char* name) {
    std::string text = name != nullptr ? name : "";
    const std::size_t open = text.find(" - [");
    // The prefix test also keeps back() off an empty text. "Track 2 - [English]" has `open` 7 and
    // size 19: 7 characters from 11.
    if (text.rfind("Track ", 0) == 0 && open != std::string::npos && text.back() == ']')
        text = text.substr(open + 4, text.size() - open - 5);
    return text;
}
