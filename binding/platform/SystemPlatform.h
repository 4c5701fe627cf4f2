// The operating system's own platform, the one CurrentPlatform() answers
// while no test has installed another. Each platform layer defines it.
#pragma once

#include <corvane/Platform.h>

namespace corvane {

Platform& SystemPlatform();

}  // namespace corvane
