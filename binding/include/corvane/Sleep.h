/// @file
/// Waiting, for code above the binding that must not depend on the platform
/// seam itself.
#pragma once

#include <corvane/Export.h>

#include <cstdint>

namespace corvane {

/// Waits `milliseconds` through the process-wide platform (CurrentPlatform()),
/// so a test's fake platform sees every wait instead of the process sleeping.
///
/// May be called at any time. Thread-safe as long as no other thread installs
/// a platform meanwhile (InstallPlatform()).
CORVANE_EXPORT void SleepMilliseconds(std::uint32_t milliseconds);

}  // namespace corvane
