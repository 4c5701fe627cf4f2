// Private to the binding: whether a player's sinks may begin a frame in the
// program's callables. The engine's stop keeps the player locked while it
// waits for the player's threads, so a sink's callable reading the player
// there (time(), its tracks …) would wait for that stop, and the stop for
// it. The calls that wait for those threads close the gate first
// (detail::QuietCallbacks) and wait until no such callable runs; the log's
// messages wait meanwhile.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <corvane/libvlc_types.h>

namespace corvane::detail {

class SinkGate {
public:
    // The gate of `player`'s sinks, made on first use; it lasts while a
    // sink or a QuietCallbacks holds it.
    static std::shared_ptr<SinkGate> Of(libvlc_media_player_t* player);
    // The gate of `player`'s sinks; null when it has none.
    static std::shared_ptr<SinkGate> Find(const void* player);

    // One callable of a sink that begins a frame (a video lock or display,
    // an audio play): `open` tells whether it may run; while it lives, the
    // gate does not close.
    class Pass {
    public:
        explicit Pass(SinkGate& gate);
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass();
        explicit operator bool() const noexcept { return open_; }

    private:
        SinkGate& gate_;
        bool open_;
    };

    // A callable that ends something (a picture unlocked, a cleanup): the
    // program's resources need it, so it runs now as a pass when the gate
    // is open, else at the next Open() or format (RunDeferred()).
    void RunOrDefer(std::function<void()> task);
    // Runs what waits for the gate to open: a format begins the next video
    // or audio, which must come after the cleanup of the last one.
    void RunDeferred();

    // Closes the gate, once the passes given have ended. Open() undoes one
    // Close() and runs what waited, on its own thread.
    void Close();
    void Open();

private:
    std::mutex lock_;
    std::condition_variable idle_;
    int closed_ = 0;   // Close() calls not yet opened again
    int running_ = 0;  // open passes
    std::vector<std::function<void()>> deferred_;
};

// How many calls wait for a player's threads now (QuietCallbacks alive).
int PlayerWaits() noexcept;

// Hands the log messages held back while calls waited for a player's threads
// to their sinks, in order, when no call waits any more (LogSink.cpp).
void DeliverLogBacklog() noexcept;
// Returns once no log callable runs; from the first PlayerWaits() on, the
// log holds its messages back, so none starts before the wait ends.
void WaitForLogCallables();

}  // namespace corvane::detail
