// Who shows the binding's error box: the application's presenter, if any.
#include <corvane/MessagePresenter.h>

#include "InstalledPresenter.h"

#include <utility>

namespace corvane {

MessagePresenter SetMessagePresenter(MessagePresenter presenter) {
    return std::exchange(detail::InstalledPresenter(), std::move(presenter));
}

}  // namespace corvane
