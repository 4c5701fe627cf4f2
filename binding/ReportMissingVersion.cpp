// The message that every fallback routine shows.
#include <corvane/EntryPointTable.h>
#include <corvane/Platform.h>

namespace corvane {

void ReportMissingVersion(const std::string& name, const std::string& version) {
    // Modal, no owner, an error icon and one OK button (Platform::ShowErrorBox);
    // the answer is not looked at.
    CurrentPlatform().ShowErrorBox("libvlc", name + " require libvlc " + version);
}

}  // namespace corvane
