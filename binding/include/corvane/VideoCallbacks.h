/// @file
/// Video into the caller's memory: corvane::VideoCallbacks (the engine's
/// format negotiation and lock, unlock and display, as typed callables),
/// installed on a MediaPlayer by a corvane::VideoSink, and the helper
/// VideoSink::frames(), which delivers each frame as a std::span of planes.
///
/// Threads: the engine calls `format` and `cleanup` on its decoder thread
/// when the video starts and ends, `lock` and `unlock` on the decoder thread
/// for each picture, and `display` on its video output thread; `display` may
/// run while the next picture is locked. The engine waits for them, so there
/// the player's calls that would wait for its threads, stop() and setMedia(),
/// answer ErrorCode::InsideCallback at once; every other call is allowed.
/// While another thread runs one of those calls (or the list player's moves,
/// or drops the sink), the engine holds the player's lock until its threads
/// have ended, and a reader there (time(), the tracks …) would wait for it:
/// so then `lock` is not called (the engine gets a spare picture, never
/// displayed), nor `display`, and `unlock` and `cleanup` run once that call
/// is done with the engine, on its thread, or before the next `format`.
/// Dropping the sink or the player's last handle inside them leaves the stop
/// or the release to the instance's dispatcher (Events.h). An exception that
/// leaves one of them goes to the hook of CallbackExceptions.h: a format that
/// threw is refused, a lock that threw gets a spare picture that is never
/// displayed.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/MediaPlayer.h>
#include <corvane/Result.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

/// The pictures' format, as the engine proposes it and the program decides.
/// What the engine proposes is its decoder's picture, which may be larger
/// than what shows: libVLC 3.0 proposed 258 lines for a 240-line clip, the
/// decoder's padding included. The pitches and lines are the program's to
/// set; the engine proposes none.
struct VideoFormat {
    std::string chroma;   ///< four characters: the decoder's ("I420" …), or "RV32" …
    unsigned width = 0;   ///< pixels per line
    unsigned height = 0;  ///< lines of the picture, padding included (see above)
    std::array<unsigned, 3> pitches{};  ///< bytes per line of each plane
    std::array<unsigned, 3> lines{};    ///< lines of each plane's buffer
};

/// The callables that take the engine's video (libvlc_video_set_callbacks,
/// libvlc_video_set_format_callbacks). Without `format` or `lock` the engine
/// gets no video (the format is refused); the others may be empty. See the
/// file's description for their threads.
struct VideoCallbacks {
    /// The engine proposes chroma, width and height; the callable may change
    /// them, must set the pitches and lines of each plane it uses, and
    /// returns how many picture buffers it has (0 refuses the video).
    std::function<unsigned(VideoFormat& format)> format;
    /// The buffers of the last format may go.
    std::function<void()> cleanup;
    /// Sets the start of each plane of a free picture buffer; returns a
    /// picture id that unlock and display get.
    std::function<void*(std::span<void*, 3> planes)> lock;
    /// The picture is decoded.
    std::function<void(void* picture, std::span<void* const, 3> planes)> unlock;
    /// It is time to show the picture.
    std::function<void(void* picture)> display;
};

/// One decoded frame, handed to the callable of VideoSink::frames(): valid
/// only while that callable runs.
struct VideoFrame {
    const VideoFormat& format;                           ///< its format
    std::span<const std::span<const std::byte>> planes;  ///< each plane's bytes, pitch × lines
};

class VideoSink;

namespace detail {
/// VideoSink's calls compiled into the library. VideoSink wraps each inline,
/// so that the caller's CORVANE_THROW_ERRORS applies.
struct VideoSinkCompiled {
    CORVANE_EXPORT static Result<VideoSink> Install(const MediaPlayer& player,
                                                    VideoCallbacks callbacks);
    CORVANE_EXPORT static Result<VideoSink> Frames(const MediaPlayer& player,
                                                   std::string_view chroma,
                                                   std::function<void(const VideoFrame&)> callable);
};
}  // namespace detail

/// The video of one MediaPlayer, taken into the program's memory while the
/// sink lives instead of a window. Move-only.
///
/// The sink keeps the callables, and the player calls them, until the sink
/// goes: destroying the sink stops the player first (its video would
/// otherwise call into callables that are gone) and leaves it refusing video
/// until a window or another sink is set; inside these callables, the
/// instance's dispatcher does that stop.
class VideoSink {
public:
    /// Sends the video of `player` to `callbacks`, from the next time the
    /// video starts (libVLC 2.0.0).
    static Result<VideoSink> install(const MediaPlayer& player, VideoCallbacks callbacks) {
        return detail::Checked(detail::VideoSinkCompiled::Install(player, std::move(callbacks)));
    }
    /// Delivers each frame of `player`'s video to `callable`, which takes a
    /// `const VideoFrame&` and runs on the video output thread, in `chroma`
    /// ("RV32", "RV24", "RV16", "I420", "J420", "YV12") at the video's own
    /// size (libVLC 2.0.0). The sink holds the buffers.
    static Result<VideoSink> frames(const MediaPlayer& player, std::string_view chroma,
                                    std::function<void(const VideoFrame&)> callable) {
        return detail::Checked(
            detail::VideoSinkCompiled::Frames(player, chroma, std::move(callable)));
    }

    /// No sink.
    VideoSink() noexcept = default;
    /// Takes over `other`'s video.
    VideoSink(VideoSink&& other) noexcept = default;
    /// Ends its own video, then takes over `other`'s.
    VideoSink& operator=(VideoSink&& other) noexcept = default;
    /// Stops the player and ends the video (see the class's note).
    ~VideoSink() = default;

    /// @cond
    struct State;
    /// @endcond

private:
    explicit VideoSink(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}
    friend struct detail::VideoSinkCompiled;
    struct Ending {
        using State = VideoSink::State;
        CORVANE_EXPORT static void End(std::shared_ptr<State>& state) noexcept;
    };

    detail::Owned<Ending> state_;
};

}  // namespace corvane
