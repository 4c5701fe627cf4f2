/// @file
/// How an application shows the binding's error box its own way.
#pragma once

#include <corvane/Export.h>

#include <functional>
#include <string>

namespace corvane {

/// Shows the binding's error box (the "require libvlc" message of a fallback
/// routine), given its caption and its text: modal, with an error icon and
/// one OK button, returning once the user has dismissed it.
using MessagePresenter = std::function<void(const std::string& caption, const std::string& text)>;

/// Makes `presenter` show the binding's error box from now on and returns the
/// one it replaces (empty while the default is in place). An empty presenter
/// restores the default: MessageBoxA on Windows, caption, ": ", text and a
/// newline on standard error elsewhere.
///
/// Meant for start-up. Not thread-safe: no thread may reach a fallback
/// routine meanwhile. The presenter runs on the thread that called the
/// fallback routine.
CORVANE_EXPORT MessagePresenter SetMessagePresenter(MessagePresenter presenter);

}  // namespace corvane
