// The engine's audio callbacks reach the typed callables through one set of
// trampolines, which know the negotiated format's frame size.
#include "CallbackThreads.h"
#include "FirstUnserved.h"

#include <corvane/AudioCallbacks.h>
#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Events.h>

#include <cstring>
#include <string_view>

namespace corvane {

struct AudioSink::State {
    State(MediaPlayer owner, AudioCallbacks given)
        : player(std::move(owner)), callbacks(std::move(given)) {}
    const MediaPlayer player;
    const AudioCallbacks callbacks;
    std::size_t frameBytes = 0;  // of the format taken: set and read on the audio thread
    std::shared_ptr<detail::SinkGate> gate;  // set when installed
};

namespace {

// Bytes per sample of the formats a callable may choose; 0 for others.
std::size_t SampleBytes(std::string_view format) {
    if (format == "U8  ") return 1;
    if (format == "S16N") return 2;
    if (format == "S32N" || format == "FL32") return 4;
    if (format == "FL64") return 8;
    return 0;
}

AudioSink::State* Of(void* data) { return static_cast<AudioSink::State*>(data); }

int Setup(void** data, char* format, unsigned* rate, unsigned* channels) {
    AudioSink::State* state = Of(*data);
    if (state == nullptr || !state->callbacks.format || !state->callbacks.play) return -1;
    state->gate->RunDeferred();
    const detail::EngineCallback inside(state->player.native());
    return detail::Guarded(CallbackKind::AudioSink, -1, [&] {
        AudioFormat proposed{std::string(format, strnlen(format, 4)), *rate, *channels};
        if (!state->callbacks.format(proposed)) return -1;
        const std::size_t sampleBytes = SampleBytes(proposed.format);
        if (sampleBytes == 0 || proposed.channels == 0 || proposed.channels > 8) return -1;
        std::memcpy(format, proposed.format.data(), 4);
        *rate = proposed.rate;
        *channels = proposed.channels;
        state->frameBytes = sampleBytes * proposed.channels;
        return 0;
    });
}

// Runs `call` on the sink of `data`, if it still has one, as one of the
// player's callbacks; not while a call waits for the player's threads (the
// gate closed).
template <class Call>
void OnSink(void* data, Call call) noexcept {
    const AudioSink::State* state = Of(data);
    if (state == nullptr) return;
    detail::OnPass(*state, CallbackKind::AudioSink, [&] { call(*state); });
}

void Cleanup(void* data) {
    // What it frees must be freed: once the gate opens, when it is closed.
    const AudioSink::State* state = Of(data);
    if (state == nullptr || !state->callbacks.cleanup) return;
    detail::RunOrDefer(*state, CallbackKind::AudioSink, [state] { state->callbacks.cleanup(); });
}

void Play(void* data, const void* samples, unsigned count, std::int64_t pts) {
    OnSink(data, [&](const AudioSink::State& state) {
        state.callbacks.play(std::span<const std::byte>(static_cast<const std::byte*>(samples),
                                                        count * state.frameBytes),
                             count, std::chrono::microseconds(pts));
    });
}

// Pause, resume and flush: a time each.
template <std::function<void(std::chrono::microseconds)> AudioCallbacks::*member>
void AtTime(void* data, std::int64_t pts) {
    OnSink(data, [pts](const AudioSink::State& state) {
        if (const auto& callable = state.callbacks.*member)
            callable(std::chrono::microseconds(pts));
    });
}

void Drain(void* data) {
    OnSink(data, [](const AudioSink::State& state) {
        if (state.callbacks.drain) state.callbacks.drain();
    });
}

// The engine may still report a volume to an output whose sink is gone.
void Volume(void* data, float volume, bool muted) {
    OnSink(data, [&](const AudioSink::State& state) {
        if (state.callbacks.volume) state.callbacks.volume(volume, muted);
    });
}

void Attach(libvlc_media_player_t* player, AudioSink::State* state) {
    EntryPoints.libvlc_audio_set_callbacks(player, Play, AtTime<&AudioCallbacks::pause>,
                                           AtTime<&AudioCallbacks::resume>,
                                           AtTime<&AudioCallbacks::flush>, Drain, state);
    EntryPoints.libvlc_audio_set_volume_callback(player, Volume);
    EntryPoints.libvlc_audio_set_format_callbacks(player, Setup, Cleanup);
}

using AudioSinks = detail::Sinks<AudioSink::State, Attach>;

}  // namespace

Result<AudioSink> detail::AudioSinkCompiled::Install(const MediaPlayer& player,
                                                     AudioCallbacks callbacks) {
    if (std::optional<Error> error =
            detail::Unusable(player.native(), gates::libvlc_audio_set_format_callbacks))
        return Unexpected{std::move(*error)};
    auto state = std::make_shared<AudioSink::State>(player, std::move(callbacks));
    AudioSinks::Install(*state);
    return AudioSink(std::move(state));
}

void AudioSink::Ending::End(std::shared_ptr<State>& state) noexcept { AudioSinks::End(state); }

}  // namespace corvane
