/// @file
/// What an application on Linux and other POSIX systems may set up in the
/// binding's platform layer: how the binding's error box is shown.
#pragma once

#include <corvane/Export.h>

#include <functional>
#include <string>

namespace corvane {

/// Shows the binding's error box (the "require libvlc" message of a fallback
/// routine): modal, with an error icon and one OK button, returning once the
/// user has dismissed it. Receives the box's caption and its text.
using MessagePresenter = std::function<void(const std::string& caption, const std::string& text)>;

/// Replaces the presenter of the POSIX platform layer; an empty one restores
/// the default, which writes caption, ": ", text and a newline to standard
/// error.
///
/// Meant for start-up, before anything can reach a fallback routine. Not
/// thread-safe: no other thread may call through the table meanwhile. The
/// presenter is called on the thread that called the fallback routine.
CORVANE_EXPORT void SetMessagePresenter(MessagePresenter presenter);

}  // namespace corvane
