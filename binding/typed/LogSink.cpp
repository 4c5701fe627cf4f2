// The engine's log to a sink: one trampoline formats each message and hands
// it to the sink's callable under the sink's own lock, marking the thread as
// inside the log, where the engine's log lock is held.
#include "CallbackThreads.h"
#include "Lasting.h"
#include "SinkGate.h"

#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Events.h>
#include <corvane/LogSink.h>

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace corvane {

struct LogSink::State : std::enable_shared_from_this<LogSink::State> {
    State(Instance owner, std::unique_ptr<detail::LogHandler> callable) noexcept
        : instance(std::move(owner)), handler(std::move(callable)) {}
    const Instance instance;
    const std::unique_ptr<detail::LogHandler> handler;
    std::mutex delivering;               // one message at a time
    std::atomic<bool> cancelled{false};  // removed: deliver nothing more
};

namespace {

thread_local bool insideLog = false;

// The sink each instance's log goes to now; a newer one replaces the entry.
// Made on first use and never destroyed, so that a sink removed by a late
// exit handler still finds it.
struct Installed {
    std::mutex lock;
    std::map<libvlc_instance_t*, LogSink::State*> sinks;
};

void Hand(LogSink::State& state, const LogMessage& message) {
    const std::lock_guard<std::mutex> guard(state.delivering);
    // Removed while this message waited for the one before.
    if (state.cancelled.load(std::memory_order_acquire)) return;
    const detail::KindMark insideThisLog(insideLog);
    const detail::EngineCallback inside(&AnyPlayerSender);
    state.handler->Deliver(message);
}

// The messages logged while calls wait for a player's threads: the engine
// keeps that player locked until its threads have ended, and a callable
// reading the player would wait for it. Delivered once no call waits.
struct Backlog {
    std::mutex lock;
    std::deque<std::pair<std::shared_ptr<LogSink::State>, LogMessage>> messages;
    int handing = 0;  // messages being handed to a callable now
    std::condition_variable idle;
};

// Hands `message` to `state`'s callable, counted while it runs (and when it
// throws).
void HandCounted(Backlog& backlog, LogSink::State& state, const LogMessage& message) {
    struct Handed {
        Backlog& backlog;
        ~Handed() {
            const std::lock_guard<std::mutex> guard(backlog.lock);
            if (--backlog.handing == 0) backlog.idle.notify_all();
        }
    } handed{backlog};
    Hand(state, message);
}

std::string Formatted(const char* format, std::va_list args) {
    std::va_list measuring;
    va_copy(measuring, args);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) return {};
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    return std::string(text.data(), static_cast<std::size_t>(length));
}

void Deliver(LogSink::State* state, int level, const libvlc_log_t* context, const char* format,
             std::va_list args) {
    LogMessage message;
    message.level = static_cast<LogLevel>(level);
    message.text = Formatted(format, args);
    const char* module = nullptr;
    const char* file = nullptr;
    EntryPoints.libvlc_log_get_context(context, &module, &file, &message.line);
    const char* objectType = nullptr;
    const char* header = nullptr;
    std::uintptr_t id = 0;
    EntryPoints.libvlc_log_get_object(context, &objectType, &header, &id);
    if (module != nullptr) message.module = module;
    if (file != nullptr) message.file = file;
    if (objectType != nullptr) message.objectType = objectType;
    // After the ones held back, too.
    Backlog& backlog = detail::LastingInstance<Backlog>();
    {
        const std::lock_guard<std::mutex> guard(backlog.lock);
        if (detail::PlayerWaits() > 0 || !backlog.messages.empty()) {
            backlog.messages.emplace_back(state->shared_from_this(), std::move(message));
            return;
        }
        ++backlog.handing;
    }
    HandCounted(backlog, *state, message);
}

void Trampoline(void* data, int level, const libvlc_log_t* context, const char* format,
                std::va_list args) noexcept {
    auto* state = static_cast<LogSink::State*>(data);
    if (state->cancelled.load(std::memory_order_acquire)) return;
    detail::Guarded(CallbackKind::Log, [&] { Deliver(state, level, context, format, args); });
}

// Stops the instance's log if it still goes to `state`; the engine's unset
// waits for the messages it is delivering, the lock for one held back.
void Uninstall(const std::shared_ptr<LogSink::State>& state) {
    state->cancelled.store(true, std::memory_order_release);
    {
        Installed& current = detail::LastingInstance<Installed>();
        const std::lock_guard<std::mutex> guard(current.lock);
        const auto entry = current.sinks.find(state->instance.native());
        if (entry != current.sinks.end() && entry->second == state.get()) {
            EntryPoints.libvlc_log_unset(state->instance.native());
            current.sinks.erase(entry);
        }
    }
    const std::lock_guard<std::mutex> delivered(state->delivering);
}

}  // namespace

void detail::DeliverLogBacklog() noexcept {
    Backlog& backlog = LastingInstance<Backlog>();
    for (;;) {
        std::pair<std::shared_ptr<LogSink::State>, LogMessage> next;
        {
            const std::lock_guard<std::mutex> guard(backlog.lock);
            // A call that waits again delivers the rest when it is done.
            if (PlayerWaits() > 0 || backlog.messages.empty()) return;
            next = std::move(backlog.messages.front());
            backlog.messages.pop_front();
            ++backlog.handing;
        }
        Guarded(CallbackKind::Log, [&] { HandCounted(backlog, *next.first, next.second); });
    }
}

void detail::WaitForLogCallables() {
    Backlog& backlog = LastingInstance<Backlog>();
    std::unique_lock<std::mutex> guard(backlog.lock);
    backlog.idle.wait(guard, [&] { return backlog.handing == 0; });
}

Result<LogSink> detail::LogSinkCompiled::Install(const Instance& instance,
                                                 std::unique_ptr<LogHandler> handler) {
    if (insideLog) return Unexpected{InsideCallbackError("libvlc_log_set")};
    if (!detail::Serves(gates::libvlc_log_set))
        return Unexpected{UnservedError(gates::libvlc_log_set)};
    if (instance.native() == nullptr) return Unexpected{EmptyHandleError("libvlc_log_set")};
    auto state = std::make_shared<LogSink::State>(instance, std::move(handler));
    Installed& current = detail::LastingInstance<Installed>();
    const std::lock_guard<std::mutex> guard(current.lock);
    EntryPoints.libvlc_log_set(instance.native(), Trampoline, state.get());
    current.sinks[instance.native()] = state.get();
    return LogSink(std::move(state));
}

Result<void> detail::LogSinkCompiled::Remove(LogSink& sink) {
    if (insideLog) return Unexpected{InsideCallbackError("libvlc_log_unset")};
    sink.state_.end();
    return {};
}

void LogSink::Ending::End(std::shared_ptr<State>& state) noexcept {
    // Inside the log the engine's unset would wait for this very message;
    // nothing more is delivered meanwhile (cancelled).
    if (state == nullptr) return;
    if (insideLog) state->cancelled.store(true, std::memory_order_release);
    detail::EndOutsideCallbacks(state, insideLog, state->instance.native(), Uninstall);
}

}  // namespace corvane
