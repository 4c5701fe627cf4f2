// Who shows the binding's error box: the application's presenter, if any.
#include <corvane/MessagePresenter.h>

#include "Lasting.h"

#include <utility>

namespace corvane {

// The one presenter of the process: ReportMissingVersion() reads the same
// LastingInstance.
MessagePresenter SetMessagePresenter(MessagePresenter presenter) {
    return std::exchange(detail::LastingInstance<MessagePresenter>(), std::move(presenter));
}

}  // namespace corvane
