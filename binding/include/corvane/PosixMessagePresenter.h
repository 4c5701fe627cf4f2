// What an application on Linux and other POSIX systems may set up in the
// binding's platform layer.
#pragma once

#include <functional>
#include <string>

namespace corvane {

// Shows the binding's error box (the "require libvlc" message of a fallback
// routine): modal, with an error icon and one OK button, returning once the
// user has dismissed it.
using MessagePresenter = std::function<void(const std::string& caption, const std::string& text)>;

// Replaces the presenter; an empty one restores the default, which writes
// caption, ": ", text and a newline to standard error.
void SetMessagePresenter(MessagePresenter presenter);

}  // namespace corvane
