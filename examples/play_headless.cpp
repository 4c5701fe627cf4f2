// Plays a media file without a window for a few seconds and prints each
// state change of the player as the engine's events report it.
//
//   play_headless FILE [SECONDS]     SECONDS: 5 unless given
//
// The engine's callbacks run on the engine's threads: this one only prints
// and sets a flag, and never calls the engine back from inside a callback.
#include <corvane/CorvaneUnit.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The player events that are state changes, with what to print for each.
struct StateEvent {
    corvane::libvlc_event_type_t type;
    const char* text;
};
constexpr StateEvent StateEvents[] = {
    {corvane::libvlc_MediaPlayerOpening, "opening"},
    {corvane::libvlc_MediaPlayerPlaying, "playing"},
    {corvane::libvlc_MediaPlayerPaused, "paused"},
    {corvane::libvlc_MediaPlayerStopped, "stopped"},
    {corvane::libvlc_MediaPlayerEndReached, "ended"},
    {corvane::libvlc_MediaPlayerEncounteredError, "error"},
};

std::atomic<bool> finished{false};  // the media ended or could not be played
std::atomic<bool> failed{false};    // the engine could not play it
std::atomic<int> lastState{-1};     // the last event printed; the engine may repeat one

void OnStateEvent(const corvane::libvlc_event_t* event, void* data) {
    if (lastState.exchange(event->type) != event->type) {
        std::printf("state: %s\n", static_cast<const StateEvent*>(data)->text);
        std::fflush(stdout);
    }
    if (event->type == corvane::libvlc_MediaPlayerEncounteredError) failed = true;
    if (event->type == corvane::libvlc_MediaPlayerEndReached ||
        event->type == corvane::libvlc_MediaPlayerEncounteredError)
        finished = true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: play_headless FILE [SECONDS]\n");
        return 2;
    }
    const int seconds = argc == 3 ? std::atoi(argv[2]) : 5;

    corvane::LoadEngineFromInstallation();
    if (!corvane::EngineLastError.empty()) {
        std::fprintf(stderr, "play_headless: %s\n", corvane::EngineLastError.c_str());
        return 1;
    }
    // The event numbers are those of engines from 1.1.0 on; 1.0.x numbered
    // its events otherwise.
    if (corvane::EngineVersion < corvane::EventNumbersSince) {
        std::fprintf(stderr,
                     "play_headless: libVLC %s is older than 1.1.0, whose events it knows\n",
                     corvane::EngineVersionText.c_str());
        return 1;
    }
    const auto& engine = corvane::EntryPoints;
    // No window and no sound device: video and audio go to the engine's
    // dummy outputs, so this runs anywhere, a terminal without a display too.
    const char* const options[] = {"--vout=vdummy", "--aout=adummy", "--no-video-title-show"};
    corvane::libvlc_instance_t* instance = engine.libvlc_new(3, options);
    if (instance == nullptr) {
        std::fprintf(stderr, "play_headless: the engine could not start\n");
        return 1;
    }
    corvane::libvlc_media_t* media = engine.libvlc_media_new_path(instance, argv[1]);
    if (media == nullptr) {
        std::fprintf(stderr, "play_headless: cannot open %s\n", argv[1]);
        engine.libvlc_release(instance);
        return 1;
    }
    corvane::libvlc_media_player_t* player = engine.libvlc_media_player_new_from_media(media);
    engine.libvlc_media_release(media);
    if (player == nullptr) {
        engine.libvlc_release(instance);
        return 1;
    }

    corvane::libvlc_event_manager_t* events = engine.libvlc_media_player_event_manager(player);
    for (const StateEvent& state : StateEvents)
        engine.libvlc_event_attach(events, state.type, OnStateEvent,
                                   const_cast<StateEvent*>(&state));

    engine.libvlc_media_player_play(player);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!finished && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    engine.libvlc_media_player_stop(player);  // returns once the engine has stopped

    for (const StateEvent& state : StateEvents)
        engine.libvlc_event_detach(events, state.type, OnStateEvent,
                                   const_cast<StateEvent*>(&state));
    engine.libvlc_media_player_release(player);
    engine.libvlc_release(instance);
    return failed ? 1 : 0;
}
