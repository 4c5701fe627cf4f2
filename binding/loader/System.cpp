// Waiting and the ANSI code page for code above the binding, through the
// process-wide platform.
#include <corvane/System.h>
#include "Platform.h"

namespace corvane {

void SleepMilliseconds(std::uint32_t milliseconds) {
    CurrentPlatform().SleepMilliseconds(milliseconds);
}

std::string WideToAnsi(const std::u16string& text) { return CurrentPlatform().WideToAnsi(text); }

}  // namespace corvane
