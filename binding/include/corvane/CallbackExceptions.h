/// @file
/// What happens to an exception that leaves a program's callable that the
/// engine's work reached: an event callable, an EventQueue's wake-up, a log
/// sink, a dialog handler, a media input, a video or audio sink.
///
/// None of them crosses into the engine, whose C code cannot unwind. The
/// binding catches it where it called the callable, hands it to the hook
/// (by default one line on standard error) and goes on as if the callable
/// had returned its neutral answer: an event or a log message is dropped, a
/// dialog is dismissed, a media input's open fails and its read and seek
/// report an error, a sink's format is refused (no video or audio from it),
/// a video sink's lock gets a spare picture that is never displayed. The
/// same holds for an EngineError that a call refused inside a callable
/// throws under CORVANE_THROW_ERRORS.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/Export.h>

#include <exception>

namespace corvane {

/// The kind of callable an exception left.
enum class CallbackKind {
    Event,        ///< a subscribed event callable
    QueueWakeUp,  ///< an EventQueue's wake-up callable
    Log,          ///< a LogSink's callable
    Dialog,       ///< a DialogHandler's callable
    MediaInput,   ///< a MediaInput's open, read, seek or close
    VideoSink,    ///< a VideoSink's callable
    AudioSink     ///< an AudioSink's callable
};

/// Told of each exception caught, on the thread the callable ran on, with the
/// exception itself. It is noexcept: it must not throw. It should
/// be quick: the engine may be waiting for the callable's thread.
using CallbackExceptionHook = void (*)(CallbackKind kind, std::exception_ptr exception) noexcept;

/// Installs `hook` for the whole process and returns the one it replaces;
/// nullptr restores the default, which writes "corvane: the <kind> callable
/// threw: <what()>" to standard error. Thread-safe.
CORVANE_EXPORT CallbackExceptionHook SetCallbackExceptionHook(CallbackExceptionHook hook) noexcept;

/// The kind's name as the default hook writes it ("video sink").
CORVANE_EXPORT const char* CallbackKindName(CallbackKind kind) noexcept;

}  // namespace corvane
