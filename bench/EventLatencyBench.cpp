// How long after the engine raises an event a typed callable runs: a raw
// callback attached first through the table (libvlc_event_attach) notes when
// the engine raised each TimeChanged, the typed callable of the same event
// when it ran on the dispatcher. Both in one run, on Debian's engine with
// dummy outputs; the figures are the added delay's median and 99th
// percentile, and the raw callback's own time in the engine as the peer.
//
//   build/linux-release/bench/EventLatencyBench CLIP [ROUNDS]
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace corvane;
using Clock = std::chrono::steady_clock;

struct Samples {
    std::mutex lock;
    std::vector<Clock::time_point> raised;  // by the raw callback, in order
    std::vector<double> rawMicros;          // how long the raw callback took
    std::vector<double> addedMicros;        // raised → typed callable running
    std::size_t delivered = 0;
};

void Raw(const libvlc_event_t*, void* data) {
    const Clock::time_point start = Clock::now();
    auto* samples = static_cast<Samples*>(data);
    const std::lock_guard<std::mutex> guard(samples->lock);
    samples->raised.push_back(start);
    samples->rawMicros.push_back(
        std::chrono::duration<double, std::micro>(Clock::now() - start).count());
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: EventLatencyBench CLIP [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    LoadEngineFromInstallation();
    if (!EngineLastError.empty()) {
        std::fprintf(stderr, "EventLatencyBench: %s\n", EngineLastError.c_str());
        return 1;
    }
    const Instance instance = Instance::create({"--vout=vdummy", "--aout=adummy"}).value();
    const MediaPlayer player =
        MediaPlayer::create(Media::fromPath(instance, argv[1]).value()).value();
    Samples samples;
    EntryPoints.libvlc_event_attach(EntryPoints.libvlc_media_player_event_manager(player.native()),
                                    libvlc_MediaPlayerTimeChanged, Raw, &samples);
    const Subscription typed =
        player
            .on(PlayerEvent::TimeChanged,
                [&] {
                    const Clock::time_point now = Clock::now();
                    const std::lock_guard<std::mutex> guard(samples.lock);
                    const Clock::time_point raised = samples.raised.at(samples.delivered++);
                    samples.addedMicros.push_back(
                        std::chrono::duration<double, std::micro>(now - raised).count());
                })
            .value();
    std::atomic<int> ends{0};
    const Subscription end = player.on(PlayerEvent::EndReached, [&] { ++ends; }).value();
    for (int round = 1; round <= rounds; ++round) {
        (void)player.stop();
        (void)player.play();
        while (ends.load() < round) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    (void)player.stop();
    const std::lock_guard<std::mutex> guard(samples.lock);
    std::printf("events %zu\n", samples.addedMicros.size());
    std::printf("raw callback in the engine: p50 %.1f us, p99 %.1f us\n",
                Percentile(samples.rawMicros, 0.5), Percentile(samples.rawMicros, 0.99));
    std::printf("typed callable after the raw: p50 %.1f us, p99 %.1f us\n",
                Percentile(samples.addedMicros, 0.5), Percentile(samples.addedMicros, 0.99));
}
