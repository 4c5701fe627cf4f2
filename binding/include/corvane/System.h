/// @file
/// What code above the binding asks of the operating system (waiting, the
/// ANSI code page) without depending on the platform seam itself.
#pragma once

#include <corvane/Export.h>

#include <cstdint>
#include <string>

namespace corvane {

/// Waits `milliseconds` through the process-wide platform (CurrentPlatform()),
/// so a test's fake platform sees every wait instead of the process sleeping.
///
/// May be called at any time. Thread-safe as long as no other thread installs
/// a platform meanwhile (InstallPlatform()).
CORVANE_EXPORT void SleepMilliseconds(std::uint32_t milliseconds);

/// `text` in the process's ANSI code page, through the process-wide platform:
/// the form in which the binding keeps its texts and shows its messages.
/// Characters the code page lacks become the platform's default character.
///
/// May be called at any time; thread-safe as SleepMilliseconds() is.
CORVANE_EXPORT std::string WideToAnsi(const std::u16string& text);

}  // namespace corvane
