// The process-wide platform: the operating system's own (SystemPlatform,
// defined by the platform layer) unless another has been installed.
#include "Platform.h"

namespace corvane {
namespace {

Platform* installedPlatform = nullptr;  // nullptr: the operating system's own

}  // namespace

Platform& CurrentPlatform() {
    return installedPlatform != nullptr ? *installedPlatform : SystemPlatform();
}

Platform* InstallPlatform(Platform* platform) {
    // The replaced platform is returned as an object, never as nullptr, so
    // that InstallPlatform(previous) always puts it back.
    Platform& previous = CurrentPlatform();
    installedPlatform = platform;
    return &previous;
}

}  // namespace corvane
