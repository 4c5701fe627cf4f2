// Plays a media file without a window for a few seconds and prints each
// state change of the player as the engine's events report it.
//
//   play_headless FILE [SECONDS]     SECONDS: 5 unless given
//
// The callables run on the binding's event thread: they only print and set flags.
#include <corvane/Engine.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char* argv[]) try {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: play_headless FILE [SECONDS]\n");
        return 2;
    }
    using namespace corvane;
    LoadEngineFromInstallation();
    // No window and no sound device: the engine's dummy outputs, so this runs
    // anywhere, a terminal without a display too.
    const auto instance =
        Instance::create({"--vout=vdummy", "--aout=adummy", "--no-video-title-show"}).value();
    const auto player = MediaPlayer::create(Media::fromPath(instance, argv[1]).value()).value();

    std::atomic<bool> finished{false};  // the media ended or could not be played
    std::atomic<PlayerEvent> last{};    // the engine may repeat an event
    const auto watch = [&](PlayerEvent kind, const char* text) {
        return player.on(kind, [&, kind, text] {
            if (last.exchange(kind) != kind) std::printf("state: %s\n", text);
            std::fflush(stdout);
            if (kind == PlayerEvent::EndReached || kind == PlayerEvent::EncounteredError)
                finished = true;
        });
    };
    const Subscription subscriptions[] = {watch(PlayerEvent::Opening, "opening").value(),
                                          watch(PlayerEvent::Playing, "playing").value(),
                                          watch(PlayerEvent::Paused, "paused").value(),
                                          watch(PlayerEvent::Stopped, "stopped").value(),
                                          watch(PlayerEvent::EndReached, "ended").value(),
                                          watch(PlayerEvent::EncounteredError, "error").value()};

    player.play().value();
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::seconds(argc == 3 ? std::atoi(argv[2]) : 5);
    while (!finished && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    player.stop().value();  // returns once the engine has stopped

    if (player.mediaStatus() == MediaStatus::InvalidMedia)
        std::fprintf(stderr, "play_headless: %s: not a media file\n", argv[1]);
    else if (player.mediaStatus() == MediaStatus::EngineError)
        std::fprintf(stderr, "play_headless: the engine could not play %s\n", argv[1]);
    else return 0;
    return 1;
} catch (const corvane::EngineError& error) {
    std::fprintf(stderr, "play_headless: %s\n", error.what());
    return 1;
}
