/// @file
/// The message that every fallback routine of the table shows.
#pragma once

#include <corvane/Export.h>

#include <string>

namespace corvane {

/// Shows the "require libvlc" box, `<name> require libvlc <version>`, under
/// the caption "libvlc", and returns once the user has dismissed it. Every
/// fallback routine calls it. Thread-safe as far as the box is: the
/// installed presenter (SetMessagePresenter()), else MessageBoxA on Windows
/// and standard error on Linux.
CORVANE_EXPORT void ReportMissingVersion(const std::string& name, const std::string& version);

}  // namespace corvane
