// Private to the binding: what the handles with engine callbacks of their
// own (log, video, audio, dialogs, media input) share about the engine's
// threads, and the one way every trampoline calls a program's callable.
#pragma once

#include "Dispatcher.h"
#include "Lasting.h"
#include "SinkGate.h"

#include <corvane/CallbackExceptions.h>
#include <corvane/Events.h>
#include <corvane/MediaPlayer.h>
#include <corvane/libvlc_types.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace corvane::detail {

// Sets the sender of the engine callback this thread runs (null: none) and
// returns the one before; CurrentCallbackSender() reads it.
const void* MarkCallbackSender(const void* sender) noexcept;

// Marks this thread, while it lives, as inside an engine callback raised by
// `sender`: a player, or AnyPlayerSender for the callbacks that any player's
// thread may run (log, dialogs, media input). The calls that would wait for
// that thread answer InsideCallback there.
class EngineCallback {
public:
    explicit EngineCallback(const void* sender) noexcept : outer_(MarkCallbackSender(sender)) {}
    EngineCallback(const EngineCallback&) = delete;
    EngineCallback& operator=(const EngineCallback&) = delete;
    ~EngineCallback() { MarkCallbackSender(outer_); }

private:
    const void* outer_;
};

// Marks this thread as inside one kind of engine callback (`flag`, a
// thread_local of that kind) while it lives: for the calls that take a lock
// the engine holds around that kind only.
class KindMark {
public:
    explicit KindMark(bool& flag) noexcept : flag_(flag), outer_(std::exchange(flag, true)) {}
    KindMark(const KindMark&) = delete;
    KindMark& operator=(const KindMark&) = delete;
    ~KindMark() { flag_ = outer_; }

private:
    bool& flag_;
    bool outer_;
};

// Hands the exception being caught to the program's hook.
void ReportCallbackException(CallbackKind kind) noexcept;

// Calls `callable`; an exception goes to the hook instead of into the engine.
template <class F>
void Guarded(CallbackKind kind, F&& callable) noexcept {
    try {
        callable();
    } catch (...) {
        ReportCallbackException(kind);
    }
}

// What `callable` returns; `neutral` when it throws (the exception goes to
// the hook).
template <class R, class F>
R Guarded(CallbackKind kind, R neutral, F&& callable) noexcept {
    try {
        return callable();
    } catch (...) {
        ReportCallbackException(kind);
        return neutral;
    }
}

// Runs `call` as a callable of the sink `state` (its `player` and `gate`)
// that begins a frame: not while a call waits for the player's threads (the
// gate closed).
template <class State, class Call>
void OnPass(const State& state, CallbackKind kind, Call&& call) noexcept {
    const SinkGate::Pass pass(*state.gate);
    if (!pass) return;
    const EngineCallback inside(state.player.native());
    Guarded(kind, std::forward<Call>(call));
}

// Runs `call` as a callable of the sink `state` that ends something: now,
// or once the gate opens (SinkGate::RunOrDefer()).
template <class State, class Call>
void RunOrDefer(const State& state, CallbackKind kind, Call call) {
    state.gate->RunOrDefer([&state, kind, call] {
        const EngineCallback inside(state.player.native());
        Guarded(kind, call);
    });
}

// Ends `state` with `end(state)`, which waits for the engine's threads: here,
// or, when this thread runs one of the callbacks it would wait for
// (`inside`), on the dispatcher of `instance`. Either way `state` is empty
// afterwards.
template <class State, class End>
void EndOutsideCallbacks(std::shared_ptr<State>& state, bool inside, libvlc_instance_t* instance,
                         End end) noexcept {
    if (state == nullptr) return;
    RunOutsideCallbacks(inside, instance, [state = std::move(state), end] { end(state); });
}

// The sinks of one kind (State: its `player` and `gate`), which `Attach` points a player
// at (null: none). Which sink each player's output goes to now is kept, so
// that the end of an older sink leaves a newer one alone; made on first use
// and never destroyed, since sinks may end after main.
template <class State, void (*Attach)(libvlc_media_player_t*, State*)>
class Sinks {
public:
    // Points the player of `state` at it, as its sink from now on.
    static void Install(State& state) {
        state.gate = SinkGate::Of(state.player.native());
        Current& current = LastingInstance<Current>();
        const std::lock_guard<std::mutex> guard(current.lock);
        Attach(state.player.native(), &state);
        current.sinks[state.player.native()] = &state;
    }
    // Ends `state`: its player stopped (the engine waits for the callables
    // while it stops and calls none of them afterwards), then pointed at no
    // sink unless a newer one took over. On the dispatcher when this thread
    // may be one of the player's, which the stop would wait for.
    static void End(std::shared_ptr<State>& state) noexcept {
        if (state == nullptr) return;
        const MediaPlayer& player = state->player;
        EndOutsideCallbacks(state, InsideCallbackOf(player.native()), player.instance().native(),
                            Detach);
    }

private:
    struct Current {
        std::mutex lock;
        std::map<libvlc_media_player_t*, const State*> sinks;
    };
    static void Detach(const std::shared_ptr<State>& state) {
        libvlc_media_player_t* player = state->player.native();
        {
            const QuietCallbacks quiet(player);
            EntryPoints.libvlc_media_player_stop(player);
        }
        Current& current = LastingInstance<Current>();
        const std::lock_guard<std::mutex> guard(current.lock);
        const auto entry = current.sinks.find(player);
        if (entry == current.sinks.end() || entry->second != state.get()) return;
        Attach(player, nullptr);
        current.sinks.erase(entry);
    }
};

}  // namespace corvane::detail
