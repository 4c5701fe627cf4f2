// The window description as key=value lines, for the end-to-end drivers:
// what the probes print for "describe", so the scripts check the windows
// against the same values the shells build them from.
#pragma once

#include "WindowDescription.h"

#include <cstdio>

inline void PrintWindowDescription() {
    using namespace window_description;
    std::printf("caption=%s\n", Caption);
    std::printf("frame=%d,%d,%d,%d\n", Left, Top, Width, Height);
    std::printf("menu=%s:%s,%s\n", MenuFile, MenuFileOpen, MenuFileQuit);
    std::printf("error=%s\n", ErrorCaption);
}
