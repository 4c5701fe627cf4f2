/// @file
/// corvane::LogSink: the engine's log messages, typed, delivered to a
/// callable (libvlc_log_set, libVLC 2.1.0).
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/Instance.h>
#include <corvane/Result.h>
#include <corvane/libvlc_types.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace corvane {

/// How much a log message matters (libvlc_log_level).
enum class LogLevel {
    Debug = 0,    ///< for developers
    Notice = 2,   ///< for people who want to know what happens
    Warning = 3,  ///< something went wrong, and was worked around
    Error = 4     ///< something failed
};

/// @cond
static_assert(static_cast<int>(LogLevel::Debug) == LIBVLC_DEBUG);
static_assert(static_cast<int>(LogLevel::Error) == LIBVLC_ERROR);
/// @endcond

/// One message of the engine's log, copied out of the engine.
struct LogMessage {
    LogLevel level = LogLevel::Debug;  ///< how much it matters
    std::string module;      ///< the engine's module that wrote it ("main", "avcodec" …)
    std::string text;        ///< the message, formatted, UTF-8
    std::string objectType;  ///< the kind of engine object that wrote it ("input" …)
    std::string file;        ///< the engine's source file, where it is known
    unsigned line = 0;       ///< the line in `file`; 0 where it is not known
};

class LogSink;

namespace detail {
/// What a LogSink hands each message to.
struct LogHandler {
    virtual ~LogHandler() = default;
    virtual void Deliver(const LogMessage& message) = 0;
};
/// LogSink's calls compiled into the library. LogSink wraps each inline, so
/// that the caller's CORVANE_THROW_ERRORS applies.
struct LogSinkCompiled {
    CORVANE_EXPORT static Result<LogSink> Install(const Instance& instance,
                                                  std::unique_ptr<LogHandler> handler);
    CORVANE_EXPORT static Result<void> Remove(LogSink& sink);
};
}  // namespace detail

/// The engine's log, to a callable, while the sink lives: one per Instance
/// (a newer sink of the same Instance takes over; the older one then gets
/// nothing more). Move-only.
///
/// Threads: the engine logs from any of its threads; the sink hands the
/// messages to the callable one at a time (never two at once), so the
/// callable needs no lock of its own for its own data. The engine waits for
/// it, on any of its threads: inside it installing or removing a sink (the
/// engine's log lock is held there) and every call that waits for a
/// player's threads (stop(), setMedia()) answer ErrorCode::InsideCallback;
/// a sink destroyed there is removed by the instance's dispatcher. While a
/// call waits for a player's threads (stop(), setMedia(), a list player's
/// moves on another thread), the engine keeps that player locked, and a
/// callable reading it would wait: the messages are then held back and
/// handed over in order once the call is done with the engine, on its
/// thread. After
/// remove() or the destructor, elsewhere, the callable is never called
/// again. An exception that leaves the callable goes to the hook of
/// CallbackExceptions.h and the message is dropped.
class LogSink {
public:
    /// Sends `instance`'s log to `handler`, which takes a `const LogMessage&`
    /// (libVLC 2.1.0).
    template <class Handler>
    requires std::is_invocable_v<Handler&, const LogMessage&>
    static Result<LogSink> install(const Instance& instance, Handler handler) {
        return detail::Checked(detail::LogSinkCompiled::Install(
            instance, std::make_unique<Callable<Handler>>(std::move(handler))));
    }

    /// An empty sink: installed nowhere.
    LogSink() noexcept = default;
    /// Takes over `other`'s installation.
    LogSink(LogSink&& other) noexcept = default;
    /// Removes its own installation, then takes over `other`'s.
    LogSink& operator=(LogSink&& other) noexcept = default;
    /// Removes it (see the class's note for inside the callable).
    ~LogSink() = default;

    /// Stops the log now; InsideCallback inside a log callable.
    Result<void> remove() { return detail::Checked(detail::LogSinkCompiled::Remove(*this)); }
    /// Whether it is installed.
    bool installed() const noexcept { return state_.get() != nullptr; }

    /// @cond
    struct State;
    /// @endcond

private:
    template <class F>
    struct Callable final : detail::LogHandler {
        explicit Callable(F callable) : callable_(std::move(callable)) {}
        void Deliver(const LogMessage& message) override { callable_(message); }
        F callable_;
    };
    explicit LogSink(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}
    friend struct detail::LogSinkCompiled;
    struct Ending {
        using State = LogSink::State;
        CORVANE_EXPORT static void End(std::shared_ptr<State>& state) noexcept;
    };

    detail::Owned<Ending> state_;
};

}  // namespace corvane
