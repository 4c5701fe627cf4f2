// A typed call next to the same raw call through the table, in the same run,
// on Debian's engine: a player without media answers at once, so what is
// timed is the call itself. The ratio typed ÷ raw is the figure.
//
//   build/linux-release/bench/TypedCallBench --benchmark_repetitions=10
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using namespace corvane;

struct Engine {
    Engine() {
        LoadEngineFromInstallation();
        if (!EngineLastError.empty()) {
            std::fprintf(stderr, "TypedCallBench: %s\n", EngineLastError.c_str());
            std::exit(1);
        }
        instance.emplace(Instance::create({"--vout=vdummy", "--aout=adummy"}).value());
        player.emplace(MediaPlayer::create(*instance).value());
    }
    std::optional<Instance> instance;
    std::optional<MediaPlayer> player;
};

Engine& Shared() {
    static Engine engine;
    return engine;
}

// An unconditional call: libvlc_media_player_get_time.
void RawTime(benchmark::State& state) {
    libvlc_media_player_t* const player = Shared().player->native();
    for (auto _ : state) benchmark::DoNotOptimize(EntryPoints.libvlc_media_player_get_time(player));
}
void TypedTime(benchmark::State& state) {
    const MediaPlayer& player = *Shared().player;
    for (auto _ : state) benchmark::DoNotOptimize(player.time());
}

// A version-checked call: libvlc_video_set_key_input (libVLC 1.1.0).
void RawKeyInput(benchmark::State& state) {
    libvlc_media_player_t* const player = Shared().player->native();
    for (auto _ : state) EntryPoints.libvlc_video_set_key_input(player, 1);
}
void TypedKeyInput(benchmark::State& state) {
    const MediaPlayer& player = *Shared().player;
    for (auto _ : state) benchmark::DoNotOptimize(player.setKeyInput(true));
}

// A call of the second table, checked for its slot: the player's role (3.0.0).
void RawRole(benchmark::State& state) {
    libvlc_media_player_t* const player = Shared().player->native();
    for (auto _ : state)
        benchmark::DoNotOptimize(NewerEntryPoints.libvlc_media_player_get_role(player));
}
void TypedRole(benchmark::State& state) {
    const MediaPlayer& player = *Shared().player;
    for (auto _ : state) benchmark::DoNotOptimize(player.role());
}

}  // namespace

BENCHMARK(RawTime);
BENCHMARK(TypedTime);
BENCHMARK(RawKeyInput);
BENCHMARK(TypedKeyInput);
BENCHMARK(RawRole);
BENCHMARK(TypedRole);

BENCHMARK_MAIN();
