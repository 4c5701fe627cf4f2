// The engine's video callbacks reach the typed callables through one set of
// trampolines; the frames helper is a set of callables over buffers of its own.
#include "CallbackThreads.h"
#include "FirstUnserved.h"

#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Events.h>
#include <corvane/VideoCallbacks.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace corvane {

struct VideoSink::State {
    State(MediaPlayer owner, VideoCallbacks given)
        : player(std::move(owner)), callbacks(std::move(given)) {}
    const MediaPlayer player;
    const VideoCallbacks callbacks;
    // The format taken, and a picture of it for a lock callable that threw:
    // the engine decodes into it, and it is never displayed.
    VideoFormat format;
    std::mutex spareLock;
    std::vector<std::vector<std::byte>> spare;
    std::shared_ptr<detail::SinkGate> gate;  // set when installed
};

namespace {

using detail::Guarded;

unsigned Format(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                unsigned* lines) {
    auto* state = static_cast<VideoSink::State*>(*opaque);
    if (state == nullptr || !state->callbacks.format || !state->callbacks.lock) return 0;
    state->gate->RunDeferred();
    const detail::EngineCallback inside(state->player.native());
    return Guarded(CallbackKind::VideoSink, 0u, [&] {
        VideoFormat format{std::string(chroma, strnlen(chroma, 4)), *width, *height, {}, {}};
        const unsigned buffers = state->callbacks.format(format);
        if (buffers == 0 || format.chroma.size() != 4) return 0u;
        std::memcpy(chroma, format.chroma.data(), 4);
        *width = format.width;
        *height = format.height;
        std::copy(format.pitches.begin(), format.pitches.end(), pitches);
        std::copy(format.lines.begin(), format.lines.end(), lines);
        state->format = std::move(format);
        return buffers;
    });
}

void Cleanup(void* opaque) {
    const auto* state = static_cast<const VideoSink::State*>(opaque);
    if (state == nullptr || !state->callbacks.cleanup) return;
    detail::RunOrDefer(*state, CallbackKind::VideoSink, [state] { state->callbacks.cleanup(); });
}

// The spare picture, made on its first use; its id is the state itself.
void* Spare(VideoSink::State& state, void** planes) {
    const std::lock_guard<std::mutex> guard(state.spareLock);
    if (state.spare.empty())
        for (std::size_t plane = 0; plane < state.format.pitches.size(); ++plane)
            state.spare.emplace_back(std::size_t{state.format.pitches[plane]} *
                                     state.format.lines[plane]);
    for (std::size_t plane = 0; plane < state.spare.size(); ++plane)
        planes[plane] = state.spare[plane].data();
    return &state;
}

void* Lock(void* opaque, void** planes) {
    auto* state = static_cast<VideoSink::State*>(opaque);
    const detail::SinkGate::Pass pass(*state->gate);
    if (!pass) return Spare(*state, planes);
    const detail::EngineCallback inside(state->player.native());
    try {
        return state->callbacks.lock(std::span<void*, 3>(planes, 3));
    } catch (...) {
        detail::ReportCallbackException(CallbackKind::VideoSink);
        return Spare(*state, planes);
    }
}

void Unlock(void* opaque, void* picture, void* const* planes) {
    const auto* state = static_cast<const VideoSink::State*>(opaque);
    if (state == nullptr || picture == state || !state->callbacks.unlock) return;
    const std::array<void*, 3> kept{planes[0], planes[1], planes[2]};
    detail::RunOrDefer(*state, CallbackKind::VideoSink, [state, picture, kept] {
        state->callbacks.unlock(picture, std::span<void* const, 3>(kept));
    });
}

void Display(void* opaque, void* picture) {
    const auto* state = static_cast<const VideoSink::State*>(opaque);
    if (state == nullptr || picture == state || !state->callbacks.display) return;
    detail::OnPass(*state, CallbackKind::VideoSink, [&] { state->callbacks.display(picture); });
}

// A player pointed at no sink (null) refuses the format and never locks a
// picture.
void Attach(libvlc_media_player_t* player, VideoSink::State* state) {
    EntryPoints.libvlc_video_set_callbacks(player, Lock, Unlock, Display, state);
    EntryPoints.libvlc_video_set_format_callbacks(player, Format, Cleanup);
}

using VideoSinks = detail::Sinks<VideoSink::State, Attach>;

// The planes of one chroma: how many, and each one's share of the width
// and height, in bytes per pixel and fractions.
struct PlaneShape {
    unsigned count;
    unsigned bytesPerPixel;  // of the first plane
    bool halved;             // planes after the first: half the width and height
};

std::optional<PlaneShape> ShapeOf(std::string_view chroma) {
    if (chroma == "RV32" || chroma == "RGBA") return PlaneShape{1, 4, false};
    if (chroma == "RV24") return PlaneShape{1, 3, false};
    if (chroma == "RV16") return PlaneShape{1, 2, false};
    if (chroma == "I420" || chroma == "J420" || chroma == "YV12") return PlaneShape{3, 1, true};
    return std::nullopt;
}

// One buffer of the negotiated format, handed out as the only picture.
struct FrameBuffers {
    VideoFormat format;
    std::vector<std::vector<std::byte>> planes;
    std::vector<std::span<const std::byte>> views;
};

}  // namespace

Result<VideoSink> detail::VideoSinkCompiled::Install(const MediaPlayer& player,
                                                     VideoCallbacks callbacks) {
    if (std::optional<Error> error =
            detail::Unusable(player.native(), gates::libvlc_video_set_format_callbacks))
        return Unexpected{std::move(*error)};
    auto state = std::make_shared<VideoSink::State>(player, std::move(callbacks));
    VideoSinks::Install(*state);
    return VideoSink(std::move(state));
}

Result<VideoSink> detail::VideoSinkCompiled::Frames(
    const MediaPlayer& player, std::string_view chroma,
    std::function<void(const VideoFrame&)> callable) {
    const std::optional<PlaneShape> shape = ShapeOf(chroma);
    if (!shape)
        return Unexpected{{ErrorCode::EngineFailed, "libvlc_video_set_format_callbacks", "",
                           "no such chroma: " + std::string(chroma)}};
    // One picture buffer: the engine locks it again only once it was shown.
    auto buffers = std::make_shared<FrameBuffers>();
    VideoCallbacks callbacks;
    callbacks.format = [buffers, shape = *shape,
                        wanted = std::string(chroma)](VideoFormat& format) {
        format.chroma = wanted;
        buffers->planes.clear();
        buffers->views.clear();
        for (unsigned plane = 0; plane < shape.count; ++plane) {
            const unsigned divisor = plane > 0 && shape.halved ? 2 : 1;
            // Pitches and lines rounded up to 32, as the engine's filters like.
            const unsigned pitch =
                ((format.width + divisor - 1) / divisor * shape.bytesPerPixel + 31) & ~31u;
            const unsigned lines = ((format.height + divisor - 1) / divisor + 31) & ~31u;
            format.pitches[plane] = pitch;
            format.lines[plane] = lines;
            buffers->planes.emplace_back(std::size_t{pitch} * lines);
            buffers->views.emplace_back(buffers->planes.back());
        }
        buffers->format = format;
        return 1u;
    };
    callbacks.lock = [buffers](std::span<void*, 3> planes) -> void* {
        for (std::size_t plane = 0; plane < buffers->planes.size(); ++plane)
            planes[plane] = buffers->planes[plane].data();
        return buffers.get();
    };
    callbacks.display = [buffers, callable = std::move(callable)](void*) {
        callable(VideoFrame{buffers->format, buffers->views});
    };
    return Install(player, std::move(callbacks));
}

void VideoSink::Ending::End(std::shared_ptr<State>& state) noexcept { VideoSinks::End(state); }

}  // namespace corvane
