// Waiting, for code above the binding that must not depend on the platform
// seam itself.
#pragma once

#include <cstdint>

namespace corvane {

// Waits through the process-wide platform, so a test's fake platform sees
// every wait instead of the process sleeping.
void SleepMilliseconds(std::uint32_t milliseconds);

}  // namespace corvane
