// Private to the binding: what the handles with engine callbacks of their
// own (log, video, audio, dialogs, renderers) share about the engine's threads.
#pragma once

#include <memory>
#include <thread>
#include <utility>

namespace corvane::detail {

// Marks this thread as inside one kind of engine callback (`flag`, a
// thread_local of that kind) while it lives.
class CallbackMark {
public:
    explicit CallbackMark(bool& flag) noexcept : flag_(flag), outer_(std::exchange(flag, true)) {}
    CallbackMark(const CallbackMark&) = delete;
    CallbackMark& operator=(const CallbackMark&) = delete;
    ~CallbackMark() { flag_ = outer_; }

private:
    bool& flag_;
    bool outer_;
};

// Ends `state` with `end(state)`, which waits for the engine's callbacks:
// here, or on a helper thread when this thread runs one of them (`inside`).
// Either way `state` is empty afterwards.
template <class State, class End>
void EndOutsideCallbacks(std::shared_ptr<State>& state, bool inside, End end) noexcept {
    if (state == nullptr) return;
    if (inside) std::thread([state = std::move(state), end] { end(state); }).detach();
    else end(std::exchange(state, nullptr));
}

}  // namespace corvane::detail
