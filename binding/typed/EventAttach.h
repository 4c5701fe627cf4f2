// Private to the binding: a listener of its own that runs in place, on the
// engine's thread, for what only follows the engine's state and calls
// nothing back (a player's media status).
#pragma once

#include <corvane/Events.h>

#include <memory>

namespace corvane {

// Attaches `listener` (its fields set, its instance not needed) so that it
// runs on the engine's thread that raises the event, while the engine waits.
Result<Subscription> AttachInPlace(std::unique_ptr<EventListener> listener);

}  // namespace corvane
