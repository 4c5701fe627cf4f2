// How long after the engine raises an event a typed callable runs: a raw
// callback attached first through the table (libvlc_event_attach) notes when
// the engine raised each TimeChanged, the typed callable of the same event
// when it ran on the dispatcher. The peer, in the same run, rounds taking
// turns: what a program would write by hand to leave the engine's thread, a
// second raw callback that hands each event to a thread of its own through a
// mutex and a condition variable. Debian's engine with dummy outputs; the
// figures are each delay's median and 99th percentile.
//
//   build/linux-release/bench/EventLatencyBench CLIP [ROUNDS]   (rounds: 40)
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace corvane;
using Clock = std::chrono::steady_clock;

double Micros(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// The times of one round: when the engine raised each event (the raw
// callback attached first), and each delay until the side timed ran.
struct Samples {
    std::mutex lock;
    std::vector<Clock::time_point> raised;
    std::size_t seen = 0;
    std::vector<double>* delays = nullptr;

    void Ran(Clock::time_point now) {
        const std::lock_guard<std::mutex> guard(lock);
        if (seen < raised.size()) delays->push_back(Micros(now - raised[seen++]));
    }
};

void Raised(const libvlc_event_t*, void* data) {
    const Clock::time_point now = Clock::now();
    auto* samples = static_cast<Samples*>(data);
    const std::lock_guard<std::mutex> guard(samples->lock);
    samples->raised.push_back(now);
}

// The peer: events handed to a thread of its own, as a program would.
struct Peer {
    explicit Peer(Samples& samples) : samples(samples), thread([this] { Run(); }) {}
    ~Peer() {
        {
            const std::lock_guard<std::mutex> guard(lock);
            ending = true;
        }
        ready.notify_one();
        thread.join();
    }
    static void Callback(const libvlc_event_t*, void* data) {
        auto* peer = static_cast<Peer*>(data);
        {
            const std::lock_guard<std::mutex> guard(peer->lock);
            ++peer->pending;
        }
        peer->ready.notify_one();
    }
    void Run() {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            ready.wait(guard, [&] { return ending || pending > 0; });
            if (pending == 0) return;
            --pending;
            guard.unlock();
            samples.Ran(Clock::now());
            guard.lock();
        }
    }
    Samples& samples;
    std::mutex lock;
    std::condition_variable ready;
    int pending = 0;
    bool ending = false;
    std::thread thread;
};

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
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 40;
    LoadEngineFromInstallation();
    if (!EngineLastError.empty()) {
        std::fprintf(stderr, "EventLatencyBench: %s\n", EngineLastError.c_str());
        return 1;
    }
    const Instance instance = Instance::create({"--vout=vdummy", "--aout=adummy"}).value();
    const MediaPlayer player =
        MediaPlayer::create(Media::fromPath(instance, argv[1]).value()).value();
    Samples samples;
    Peer peer(samples);
    libvlc_event_manager_t* events = EntryPoints.libvlc_media_player_event_manager(player.native());
    EntryPoints.libvlc_event_attach(events, libvlc_MediaPlayerTimeChanged, Raised, &samples);
    std::atomic<int> ends{0};
    const Subscription end = player.on(PlayerEvent::EndReached, [&] { ++ends; }).value();
    // The two sides take turns, a round each, so that neither waits for the other.
    std::vector<double> typedDelays;
    std::vector<double> peerDelays;
    for (int round = 1; round <= rounds; ++round) {
        const bool typedRound = round % 2 == 0;
        {
            const std::lock_guard<std::mutex> guard(samples.lock);
            samples.raised.clear();
            samples.seen = 0;
            samples.delays = typedRound ? &typedDelays : &peerDelays;
        }
        Subscription typed;
        if (typedRound)
            typed = player.on(PlayerEvent::TimeChanged, [&] { samples.Ran(Clock::now()); }).value();
        else
            EntryPoints.libvlc_event_attach(events, libvlc_MediaPlayerTimeChanged, Peer::Callback,
                                            &peer);
        (void)player.stop();
        (void)player.play();
        while (ends.load() < round) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        (void)player.stop();
        if (!typedRound)
            EntryPoints.libvlc_event_detach(events, libvlc_MediaPlayerTimeChanged, Peer::Callback,
                                            &peer);
    }
    EntryPoints.libvlc_event_detach(events, libvlc_MediaPlayerTimeChanged, Raised, &samples);
    const double typed50 = Percentile(typedDelays, 0.5);
    const double typed99 = Percentile(typedDelays, 0.99);
    const double peer50 = Percentile(peerDelays, 0.5);
    const double peer99 = Percentile(peerDelays, 0.99);
    std::printf("events: typed %zu, hand-written %zu\n", typedDelays.size(), peerDelays.size());
    std::printf("typed callable: p50 %.1f us, p99 %.1f us\n", typed50, typed99);
    std::printf("hand-written thread: p50 %.1f us, p99 %.1f us\n", peer50, peer99);
    std::printf("typed / hand-written: p50 %.2f, p99 %.2f\n", typed50 / peer50, typed99 / peer99);
}
