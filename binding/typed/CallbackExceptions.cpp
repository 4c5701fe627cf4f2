// Exceptions caught where the binding calls a program's callable: handed to
// one process-wide hook, by default written to standard error.
#include "CallbackThreads.h"

#include <corvane/CallbackExceptions.h>

#include <atomic>
#include <cstdio>
#include <exception>

namespace corvane {
namespace {

void WriteToStandardError(CallbackKind kind, std::exception_ptr exception) noexcept {
    const char* what = "an exception of no standard type";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& caught) {
        what = caught.what();
    } catch (...) {
    }
    std::fprintf(stderr, "corvane: the %s callable threw: %s\n", CallbackKindName(kind), what);
}

// Trivially destructible: still there for callables that run after main.
constinit std::atomic<CallbackExceptionHook> installed{nullptr};

}  // namespace

CallbackExceptionHook SetCallbackExceptionHook(CallbackExceptionHook hook) noexcept {
    return installed.exchange(hook);
}

const char* CallbackKindName(CallbackKind kind) noexcept {
    switch (kind) {
        case CallbackKind::Event: return "event";
        case CallbackKind::QueueWakeUp: return "event queue wake-up";
        case CallbackKind::Log: return "log sink";
        case CallbackKind::Dialog: return "dialog handler";
        case CallbackKind::MediaInput: return "media input";
        case CallbackKind::VideoSink: return "video sink";
        case CallbackKind::AudioSink: return "audio sink";
    }
    return "program's";
}

namespace detail {

void ReportCallbackException(CallbackKind kind) noexcept {
    const CallbackExceptionHook hook = installed.load();
    (hook != nullptr ? hook : WriteToStandardError)(kind, std::current_exception());
}

}  // namespace detail

}  // namespace corvane
