// The presenter that SetMessagePresenter installs and ReportMissingVersion
// calls: one named place for the process's one presenter.
#pragma once

#include <corvane/MessagePresenter.h>

#include "Lasting.h"

namespace corvane::detail {

inline MessagePresenter& InstalledPresenter() { return LastingInstance<MessagePresenter>(); }

}  // namespace corvane::detail
