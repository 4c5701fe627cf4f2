// The message that every fallback routine shows, and who shows it.
#include <corvane/EntryPointTable.h>
#include <corvane/MessagePresenter.h>
#include <corvane/Platform.h>

#include "Lasting.h"

#include <utility>

namespace corvane {
namespace {

MessagePresenter& InstalledPresenter() { return detail::LastingInstance<MessagePresenter>(); }

}  // namespace

MessagePresenter SetMessagePresenter(MessagePresenter presenter) {
    return std::exchange(InstalledPresenter(), std::move(presenter));
}

void ReportMissingVersion(const std::string& name, const std::string& version) {
    // Modal, no owner, an error icon and one OK button (Platform::ShowErrorBox,
    // or the application's presenter); the answer is not looked at.
    const std::string text = name + " require libvlc " + version;
    // A copy: the presenter may replace or remove itself while it runs.
    if (const MessagePresenter presenter = InstalledPresenter()) {
        presenter("libvlc", text);
    } else {
        CurrentPlatform().ShowErrorBox("libvlc", text);
    }
}

}  // namespace corvane
