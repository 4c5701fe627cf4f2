// The message that every fallback routine shows.
#include <corvane/MessagePresenter.h>
#include <corvane/ReportMissingVersion.h>
#include "Platform.h"

#include "InstalledPresenter.h"

namespace corvane {

void ReportMissingVersion(const std::string& name, const std::string& version) {
    // Modal, no owner, an error icon and one OK button (Platform::ShowErrorBox,
    // or the application's presenter); the answer is not looked at.
    const std::string text = name + " require libvlc " + version;
    // A copy: the presenter may replace or remove itself while it runs.
    if (const MessagePresenter presenter = detail::InstalledPresenter()) {
        presenter("libvlc", text);
    } else {
        CurrentPlatform().ShowErrorBox("libvlc", text);
    }
}

}  // namespace corvane
