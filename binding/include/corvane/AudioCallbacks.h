/// @file
/// Audio into the caller's hands: corvane::AudioCallbacks (format
/// negotiation, play, pause, resume, flush, drain and volume as typed
/// callables), installed on a MediaPlayer by a corvane::AudioSink.
///
/// Threads: the engine calls every one of them on its audio output thread,
/// one at a time, and waits for them: there the player's calls that would
/// wait for its threads, stop() and setMedia(), answer
/// ErrorCode::InsideCallback at once; every other call is allowed. While
/// another thread runs one of those calls (or the list player's moves, or
/// drops the sink), the engine holds the player's lock until its threads have
/// ended, and a reader there (time(), the tracks …) would wait for it: so
/// then `play`, `pause`, `resume`, `flush`, `drain` and `volume` are not
/// called, and `cleanup` runs once that call is done with the engine, on its
/// thread, or before the next `format`. Dropping the sink or the player's
/// last handle inside them leaves the stop or the release to the instance's
/// dispatcher (Events.h). An exception that leaves one of them goes to the
/// hook of CallbackExceptions.h: a format that threw is refused (no audio),
/// the others count as done.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/MediaPlayer.h>
#include <corvane/Result.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace corvane {

/// The samples' format, as the engine proposes it and the program decides.
struct AudioFormat {
    std::string format;     ///< four characters: "S16N", "S32N", "FL32", "FL64" or "U8  "
    unsigned rate = 0;      ///< samples a second
    unsigned channels = 0;  ///< interleaved channels, at most 8
};

/// The callables that take the engine's audio (libvlc_audio_set_callbacks,
/// libvlc_audio_set_format_callbacks, libvlc_audio_set_volume_callback).
/// Without `format` or `play` the engine gets no audio output (the format is
/// refused); the others may be empty. See the file's description.
struct AudioCallbacks {
    /// The engine proposes a format; the callable may change it to another
    /// of AudioFormat's, and returns whether it takes the audio.
    std::function<bool(AudioFormat& format)> format;
    /// The audio of the last format is over.
    std::function<void()> cleanup;
    /// Play `samples` (`frames` frames of every channel, interleaved) at
    /// `pts`, on the engine's clock (libvlc_clock()).
    std::function<void(std::span<const std::byte> samples, unsigned frames,
                       std::chrono::microseconds pts)>
        play;
    /// Pause at `pts`.
    std::function<void(std::chrono::microseconds pts)> pause;
    /// Resume at `pts`.
    std::function<void(std::chrono::microseconds pts)> resume;
    /// Drop what was not played yet, at `pts`.
    std::function<void(std::chrono::microseconds pts)> flush;
    /// Play what is buffered, then return.
    std::function<void()> drain;
    /// The volume (1.0 for 100 %) and whether it is muted.
    std::function<void(float volume, bool muted)> volume;
};

class AudioSink;

namespace detail {
/// AudioSink's calls compiled into the library. AudioSink wraps each inline,
/// so that the caller's CORVANE_THROW_ERRORS applies.
struct AudioSinkCompiled {
    CORVANE_EXPORT static Result<AudioSink> Install(const MediaPlayer& player,
                                                    AudioCallbacks callbacks);
};
}  // namespace detail

/// The audio of one MediaPlayer, handed to callables while the sink lives
/// instead of a sound device. Move-only. As with VideoSink, destroying it
/// stops the player first (on the instance's dispatcher inside these
/// callables) and leaves the player refusing audio output until
/// another sink is set.
class AudioSink {
public:
    /// Sends the audio of `player` to `callbacks`, from the next time the
    /// audio starts (libVLC 2.0.0).
    static Result<AudioSink> install(const MediaPlayer& player, AudioCallbacks callbacks) {
        return detail::Checked(detail::AudioSinkCompiled::Install(player, std::move(callbacks)));
    }

    /// No sink.
    AudioSink() noexcept = default;
    /// Takes over `other`'s audio.
    AudioSink(AudioSink&& other) noexcept = default;
    /// Ends its own audio, then takes over `other`'s.
    AudioSink& operator=(AudioSink&& other) noexcept = default;
    /// Stops the player and ends the audio (see the class's note).
    ~AudioSink() = default;

    /// @cond
    struct State;
    /// @endcond

private:
    explicit AudioSink(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}
    friend struct detail::AudioSinkCompiled;
    struct Ending {
        using State = AudioSink::State;
        CORVANE_EXPORT static void End(std::shared_ptr<State>& state) noexcept;
    };

    detail::Owned<Ending> state_;
};

}  // namespace corvane
