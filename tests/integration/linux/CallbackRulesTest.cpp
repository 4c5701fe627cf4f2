// What a program may do inside its callables, on Debian's libVLC 3.0: every
// call of the player from every kind of event callable returns (a table of
// event kinds, each running the same run of calls), the sinks' callables
// are refused what would wait for their own thread, and an exception from
// any kind of callable reaches the hook instead of the engine.
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <gtest/gtest.h>

#include "HeadlessEngine.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// As in the other tests on the real engine: its plugins leak a little.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace corvane {
namespace {

using namespace std::chrono_literals;

const std::string Clips = CORVANE_TYPED_CLIPS;
const std::string HandleClips = CORVANE_HANDLE_CLIPS;

// A hang cannot be cleaned up after: the subscription's destructor would
// wait for the callable. Say what hung and end the process.
[[noreturn]] void Hung(const std::string& what) {
    std::fprintf(stderr, "hung: %s did not return within 20 s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Runs `call`; a watchdog says what hung when it does not return.
void WithinBound(const std::string& what, const std::function<void()>& call) {
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        if (!WaitFor([&] { return done.load(); })) Hung(what);
    });
    call();
    done = true;
    watchdog.join();
}

// Audio in 16-bit samples, each buffer to `play`.
AudioCallbacks SamplesTo(std::function<void()> play) {
    AudioCallbacks callbacks;
    callbacks.format = [](AudioFormat& format) {
        format.format = "S16N";
        return true;
    };
    callbacks.play = [play = std::move(play)](std::span<const std::byte>, unsigned,
                                              std::chrono::microseconds) { play(); };
    return callbacks;
}

// --- every call from every kind of event callable -------------------------

// How the test makes the engine raise the event.
enum class Trigger {
    Play,
    Pause,
    Stop,
    NewMedia,
    MissingFile,
    Parse
};

struct EventCase {
    const char* name;
    std::optional<PlayerEvent> playerEvent;  // else mediaEvent
    MediaEvent mediaEvent;
    Trigger trigger;
};

void PrintTo(const EventCase& kind, std::ostream* out) { *out << kind.name; }

EventCase Player(const char* name, PlayerEvent kind, Trigger trigger) {
    return {name, kind, MediaEvent::MetaChanged, trigger};
}
EventCase OfMedia(const char* name, MediaEvent kind, Trigger trigger) {
    return {name, std::nullopt, kind, trigger};
}

// One call of the run, with what it answered when that matters.
struct Call {
    const char* name;
    std::function<Result<void>(const MediaPlayer&, const Media&)> run;
};

Result<void> Done() { return {}; }

// The calls the engine's own waits made hang from its threads, and the
// calls that would wait for the engine: all must return, and the ones that
// move the player must do it.
const std::vector<Call>& Calls() {
    static const std::vector<Call> calls = {
        {"state()", [](const MediaPlayer& p, const Media&) { return (void)p.state(), Done(); }},
        {"isPlaying()",
         [](const MediaPlayer& p, const Media&) { return (void)p.isPlaying(), Done(); }},
        {"time()", [](const MediaPlayer& p, const Media&) { return (void)p.time(), Done(); }},
        {"length()", [](const MediaPlayer& p, const Media&) { return (void)p.length(), Done(); }},
        {"position()",
         [](const MediaPlayer& p, const Media&) { return (void)p.position(), Done(); }},
        {"isSeekable()",
         [](const MediaPlayer& p, const Media&) { return (void)p.isSeekable(), Done(); }},
        {"audioTracks()",
         [](const MediaPlayer& p, const Media&) { return (void)p.audioTracks(), Done(); }},
        {"setTime()", [](const MediaPlayer& p, const Media&) { return p.setTime(500ms), Done(); }},
        {"setPosition()",
         [](const MediaPlayer& p, const Media&) { return p.setPosition(0.25f), Done(); }},
        {"setRate()",
         [](const MediaPlayer& p, const Media&) { return (void)p.setRate(1.0f), Done(); }},
        {"setAudioTrack()",
         [](const MediaPlayer& p, const Media&) { return (void)p.setAudioTrack(1), Done(); }},
        {"pause()", [](const MediaPlayer& p, const Media&) { return p.pause(), Done(); }},
        {"setPause()", [](const MediaPlayer& p, const Media&) { return p.setPause(false); }},
        {"play()", [](const MediaPlayer& p, const Media&) { return (void)p.play(), Done(); }},
        {"stop()", [](const MediaPlayer& p, const Media&) { return p.stop(); }},
        {"setMedia()", [](const MediaPlayer& p, const Media& m) { return p.setMedia(m); }},
        {"play() again", [](const MediaPlayer& p, const Media&) { return p.play(); }},
        {"stop() again", [](const MediaPlayer& p, const Media&) { return p.stop(); }},
    };
    return calls;
}

class EventCallables : public HeadlessEngine, public testing::WithParamInterface<EventCase> {};

TEST_P(EventCallables, EveryCallReturns) {
    const EventCase& kind = GetParam();
    const std::string clip =
        kind.trigger == Trigger::MissingFile ? "/no/such/clip.mp4" : Clips + "/clip.mp4";
    const Media media = Media::fromPath(*instance, clip).value();
    const Media other = Media::fromPath(*instance, Clips + "/two-audio.mp4").value();
    const MediaPlayer player = MediaPlayer::create(media).value();

    struct Run {
        std::atomic<bool> started{false};
        std::atomic<bool> done{false};
        std::atomic<const char*> calling{""};
        std::string failed;  // written before `done`
    };
    auto run = std::make_shared<Run>();
    const auto callable = [run, player, other] {
        if (run->started.exchange(true)) return;
        for (const Call& call : Calls()) {
            run->calling = call.name;
            const Result<void> answer = call.run(player, other);
            if (!answer && run->failed.empty())
                run->failed = std::string(call.name) + ": " + answer.error().text();
        }
        run->done = true;
    };
    Subscription subscription = kind.playerEvent ? player.on(*kind.playerEvent, callable).value()
                                                 : media.on(kind.mediaEvent, callable).value();

    switch (kind.trigger) {
        case Trigger::NewMedia: ASSERT_TRUE(player.setMedia(other)); break;
        case Trigger::Parse: ASSERT_TRUE(media.parse(ParseFlags::Local)); break;
        default: ASSERT_TRUE(player.play());
    }
    // Raised early (a stream replaced while it opens) the event needs no more.
    if (kind.trigger == Trigger::Pause || kind.trigger == Trigger::Stop) {
        ASSERT_TRUE(
            WaitFor([&] { return player.state() == PlayerState::Playing || run->started; }));
        if (!run->started && kind.trigger == Trigger::Pause) player.pause();
        if (!run->started && kind.trigger == Trigger::Stop) {
            ASSERT_TRUE(player.stop());
        }
    }

    ASSERT_TRUE(WaitFor([&] { return run->started.load(); })) << kind.name << " was never raised";
    if (!WaitFor([&] { return run->done.load(); }))
        Hung(std::string(run->calling.load()) + " inside " + kind.name);
    EXPECT_EQ(run->failed, "") << "inside " << kind.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EventCallables,
    testing::Values(Player("MediaChanged", PlayerEvent::MediaChanged, Trigger::NewMedia),
                    Player("Opening", PlayerEvent::Opening, Trigger::Play),
                    Player("Buffering", PlayerEvent::Buffering, Trigger::Play),
                    Player("Playing", PlayerEvent::Playing, Trigger::Play),
                    Player("Paused", PlayerEvent::Paused, Trigger::Pause),
                    Player("Stopped", PlayerEvent::Stopped, Trigger::Stop),
                    Player("EndReached", PlayerEvent::EndReached, Trigger::Play),
                    Player("EncounteredError", PlayerEvent::EncounteredError, Trigger::MissingFile),
                    Player("TimeChanged", PlayerEvent::TimeChanged, Trigger::Play),
                    Player("PositionChanged", PlayerEvent::PositionChanged, Trigger::Play),
                    Player("SeekableChanged", PlayerEvent::SeekableChanged, Trigger::Play),
                    Player("PausableChanged", PlayerEvent::PausableChanged, Trigger::Play),
                    Player("LengthChanged", PlayerEvent::LengthChanged, Trigger::Play),
                    Player("Vout", PlayerEvent::Vout, Trigger::Play),
                    Player("ESAdded", PlayerEvent::ESAdded, Trigger::Play),
                    Player("ESDeleted", PlayerEvent::ESDeleted, Trigger::Stop),
                    Player("ESSelected", PlayerEvent::ESSelected, Trigger::Play),
                    Player("AudioVolume", PlayerEvent::AudioVolume, Trigger::Stop),
                    OfMedia("MetaChanged", MediaEvent::MetaChanged, Trigger::Play),
                    OfMedia("DurationChanged", MediaEvent::DurationChanged, Trigger::Play),
                    OfMedia("ParsedChanged", MediaEvent::ParsedChanged, Trigger::Parse),
                    OfMedia("StateChanged", MediaEvent::StateChanged, Trigger::Play)),
    [](const testing::TestParamInfo<EventCase>& info) {
        return std::string(info.param.playerEvent ? "Player" : "Media") + info.param.name;
    });

// The player's own subscription and its last handle dropped inside its
// callable: the player goes on the dispatcher, and nothing hangs.
TEST_F(HeadlessEngine, PlayerDroppedWholeInsideItsOwnCallable) {
    struct Held {
        std::optional<MediaPlayer> player;
        Subscription subscription;
    };
    auto held = std::make_shared<Held>();
    held->player =
        MediaPlayer::create(Media::fromPath(*instance, Clips + "/clip.mp4").value()).value();
    std::atomic<bool> dropped{false};
    std::atomic<bool> armed{false};  // once `held` holds the subscription
    held->subscription = held->player
                             ->on(PlayerEvent::TimeChanged,
                                  [held, &dropped, &armed] {
                                      if (!armed || dropped) return;
                                      held->subscription = Subscription();
                                      held->player.reset();
                                      dropped = true;
                                  })
                             .value();
    ASSERT_TRUE(held->player->play());
    armed = true;
    if (!WaitFor([&] { return dropped.load(); })) Hung("dropping the player in its callable");
}

// --- the sinks: synchronous, so what would wait for their thread is refused

TEST_F(HeadlessEngine, VideoSinkCallableIsRefusedStopAndSetMedia) {
    const Media media = Media::fromPath(*instance, Clips + "/clip.mp4").value();
    const MediaPlayer player = MediaPlayer::create(media).value();
    std::atomic<int> frames{0};
    std::atomic<int> refused{0};
    VideoSink sink = VideoSink::frames(player, "RV32", [&](const VideoFrame&) {
                         ++frames;
                         const Result<void> stopped = player.stop();
                         const Result<void> set = player.setMedia(media);
                         if (!stopped && stopped.error().code == ErrorCode::InsideCallback &&
                             !set && set.error().code == ErrorCode::InsideCallback)
                             ++refused;
                     }).value();
    ASSERT_TRUE(player.play());
    if (!WaitFor([&] { return frames.load() > 3; })) Hung("the video sink's callable");
    ASSERT_TRUE(player.stop());
    EXPECT_EQ(refused.load(), frames.load());
}

TEST_F(HeadlessEngine, AudioSinkCallableIsRefusedStop) {
    const MediaPlayer player =
        MediaPlayer::create(Media::fromPath(*instance, Clips + "/clip.mp4").value()).value();
    std::atomic<int> plays{0};
    std::atomic<int> refused{0};
    AudioSink sink =
        AudioSink::install(player, SamplesTo([&] {
                               ++plays;
                               const Result<void> stopped = player.stop();
                               if (!stopped && stopped.error().code == ErrorCode::InsideCallback)
                                   ++refused;
                           }))
            .value();
    ASSERT_TRUE(player.play());
    if (!WaitFor([&] { return plays.load() > 3; })) Hung("the audio sink's callable");
    ASSERT_TRUE(player.stop());
    EXPECT_EQ(refused.load(), plays.load());
}

// A sink's callable runs on the engine's video thread, which the calls that
// stop the player wait to end: the player's readers inside the callable must
// not keep those calls waiting. Each case waits while a callable has begun
// and is about to read.
struct WaitingCall {
    const char* name;
    std::function<void(const MediaPlayer&, const MediaListPlayer&, VideoSink&)> run;
};

TEST_F(HeadlessEngine, VideoSinkCallableReadsWhileAnotherThreadWaitsForIt) {
    const Media media = Media::fromPath(*instance, Clips + "/clip.mp4").value();
    const MediaListPlayer listPlayer = MediaListPlayer::create(*instance).value();
    const MediaPlayer player = listPlayer.mediaPlayer();
    ASSERT_TRUE(player.setMedia(media));
    const std::vector<WaitingCall> calls = {
        {"stop()", [](const MediaPlayer& p, auto&, auto&) { ASSERT_TRUE(p.stop()); }},
        {"setMedia()", [&](const MediaPlayer& p, auto&, auto&) { ASSERT_TRUE(p.setMedia(media)); }},
        {"the list player's stop()",
         [](const MediaPlayer&, const MediaListPlayer& l, auto&) { ASSERT_TRUE(l.stop()); }},
        {"the sink dropped",
         [](const MediaPlayer&, auto&, VideoSink& sink) { sink = VideoSink(); }},
    };
    for (const WaitingCall& call : calls) {
        for (int round = 0; round < 3; ++round) {
            std::atomic<int> frames{0};
            VideoSink sink = VideoSink::frames(player, "RV32", [&](const VideoFrame&) {
                                 ++frames;
                                 std::this_thread::sleep_for(20ms);
                                 (void)player.time();
                                 (void)player.length();
                                 (void)player.position();
                                 (void)player.videoTracks();
                                 (void)player.audioTracks();
                                 (void)player.isSeekable();
                                 (void)player.state();
                             }).value();
            ASSERT_TRUE(player.play());
            if (!WaitFor([&] { return frames.load() > 2; })) Hung("frames");
            // The callable of the next frame has begun, and sleeps before it reads.
            const int seen = frames.load();
            if (!WaitFor([&] { return frames.load() > seen; })) Hung("frames");
            WithinBound(std::string(call.name) + " while the sink reads",
                        [&] { call.run(player, listPlayer, sink); });
            sink = VideoSink();
            ASSERT_TRUE(player.setMedia(media));
        }
    }
}

// The audio sink's play runs on the engine's audio decoding thread, which a
// stop() waits to end.
TEST_F(HeadlessEngine, AudioSinkCallableReadsWhileAnotherThreadStops) {
    const MediaPlayer player =
        MediaPlayer::create(Media::fromPath(*instance, Clips + "/clip.mp4").value()).value();
    for (int round = 0; round < 3; ++round) {
        std::atomic<int> plays{0};
        AudioSink sink = AudioSink::install(player, SamplesTo([&] {
                                                ++plays;
                                                std::this_thread::sleep_for(20ms);
                                                (void)player.time();
                                                (void)player.audioTracks();
                                            }))
                             .value();
        ASSERT_TRUE(player.play());
        if (!WaitFor([&] { return plays.load() > 2; })) Hung("the audio sink's callable");
        const int seen = plays.load();
        if (!WaitFor([&] { return plays.load() > seen; })) Hung("the audio sink's callable");
        WithinBound("stop() while the audio sink reads", [&] { ASSERT_TRUE(player.stop()); });
    }
}

// The callables that end something run inside the engine's stop (a
// picture unlocked, an audio flush, the cleanups): reading the player there
// must not keep the stop waiting, and every cleanup still runs, once the
// stop is over.
TEST_F(HeadlessEngine, SinksEndingCallablesReadWhileAnotherThreadStops) {
    const MediaPlayer player =
        MediaPlayer::create(Media::fromPath(*instance, Clips + "/clip.mp4").value()).value();
    const auto read = [&] { return player.time().count() + player.length().count(); };
    std::atomic<int> frames{0};
    std::atomic<int> cleanups{0};
    std::vector<std::byte> picture;
    VideoCallbacks video;
    video.format = [&](VideoFormat& format) {
        format.chroma = "RV32";
        format.pitches = {format.width * 4};
        format.lines = {format.height};
        picture.resize(std::size_t{format.pitches[0]} * format.lines[0]);
        return 1u;
    };
    video.lock = [&](std::span<void*, 3> planes) -> void* {
        planes[0] = picture.data();
        return nullptr;
    };
    video.unlock = [&](void*, std::span<void* const, 3>) { (void)read(); };
    video.display = [&](void*) { ++frames; };
    video.cleanup = [&] {
        (void)read();
        ++cleanups;
    };
    std::atomic<int> plays{0};
    AudioCallbacks audio = SamplesTo([&] { ++plays; });
    audio.flush = [&](std::chrono::microseconds) { (void)read(); };
    audio.cleanup = [&] {
        (void)read();
        ++cleanups;
    };
    const VideoSink videoSink = VideoSink::install(player, std::move(video)).value();
    const AudioSink audioSink = AudioSink::install(player, std::move(audio)).value();
    for (int round = 0; round < 3; ++round) {
        const int cleaned = cleanups.load();
        frames = 0;
        plays = 0;
        ASSERT_TRUE(player.play());
        // Both outputs running, so both have a cleanup to run.
        if (!WaitFor([&] { return frames.load() > 3 && plays.load() > 0; }))
            Hung("frames and samples");
        WithinBound("stop() while the sinks end", [&] { ASSERT_TRUE(player.stop()); });
        EXPECT_GE(cleanups.load(), cleaned + 2) << "the video's and the audio's cleanup";
    }
}

// The engine logs from the threads a stop() waits for: a log callable
// reading the player there must not keep the stop waiting, and the messages
// of the stop still arrive, in order, once it is over.
TEST_F(HeadlessEngine, LogCallableReadsWhileAnotherThreadStops) {
    const MediaPlayer player =
        MediaPlayer::create(Media::fromPath(*instance, Clips + "/clip.mp4").value()).value();
    std::atomic<bool> stopping{false};
    std::atomic<int> duringStop{0};
    LogSink sink = LogSink::install(*instance, [&](const LogMessage&) {
                       if (!stopping) return;
                       (void)player.time();
                       (void)player.audioTracks();
                       ++duringStop;
                   }).value();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(player.play());
        if (!WaitFor([&] { return player.time() > 100ms; })) Hung("playing");
        stopping = true;
        WithinBound("stop() while the log reads", [&] { ASSERT_TRUE(player.stop()); });
        stopping = false;
    }
    EXPECT_GT(duringStop.load(), 0) << "the stop's own messages";
}

// A sink dropped inside its own callable: the dispatcher stops the player.
TEST_F(HeadlessEngine, VideoSinkDroppedInsideItsCallable) {
    const MediaPlayer player =
        MediaPlayer::create(Media::fromPath(*instance, Clips + "/clip.mp4").value()).value();
    auto holder = std::make_shared<VideoSink>();
    std::atomic<bool> armed{false};
    *holder = VideoSink::frames(player, "RV32", [holder, &armed](const VideoFrame&) {
                  if (armed.exchange(false)) *holder = VideoSink();
              }).value();
    ASSERT_TRUE(player.play());
    armed = true;
    if (!WaitFor([&] { return player.state() == PlayerState::Stopped; }))
        Hung("the stop of a sink dropped in its callable");
}

// --- an exception from each kind of callable -------------------------------

// How many exceptions the hook was given, by kind.
std::atomic<int> caught[7];

void Count(CallbackKind kind, std::exception_ptr) noexcept { ++caught[static_cast<int>(kind)]; }

// Throws the first time only, so that the hook must be called exactly once.
struct ThrowOnce {
    std::shared_ptr<std::atomic<bool>> thrown = std::make_shared<std::atomic<bool>>(false);
    void operator()() const {
        if (!thrown->exchange(true)) throw std::runtime_error("thrown by the test");
    }
};

// A media input over a file that throws on its first read.
class ThrowingInput : public MediaInput {
public:
    bool open(std::uint64_t& size) override {
        file_ = std::fopen((Clips + "/clip.mp4").c_str(), "rb");
        size = 0;
        return file_ != nullptr;
    }
    std::ptrdiff_t read(unsigned char* buffer, std::size_t length) override {
        once_();
        return static_cast<std::ptrdiff_t>(std::fread(buffer, 1, length, file_));
    }
    bool seek(std::uint64_t offset) override {
        return std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
    }
    void close() override {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
    }

private:
    std::FILE* file_ = nullptr;
    ThrowOnce once_;
};

struct ThrowCase {
    const char* name;
    CallbackKind kind;
    // Sets up a callable of that kind that throws once, and plays: what must
    // stay alive until the end of the case.
    std::function<std::shared_ptr<void>(const Instance&, MediaPlayer&)> arrange;
};

void PrintTo(const ThrowCase& kind, std::ostream* out) { *out << kind.name; }

MediaPlayer PlayerOf(const Instance& instance, const std::string& path) {
    return MediaPlayer::create(Media::fromPath(instance, path).value()).value();
}

const ThrowCase ThrowCases[] = {
    {"Event", CallbackKind::Event,
     [](const Instance&, MediaPlayer& player) -> std::shared_ptr<void> {
         return std::make_shared<Subscription>(
             player.on(PlayerEvent::TimeChanged, ThrowOnce()).value());
     }},
    {"QueueWakeUp", CallbackKind::QueueWakeUp,
     [](const Instance&, MediaPlayer& player) -> std::shared_ptr<void> {
         const EventQueue queue(64, ThrowOnce());
         return std::make_shared<Subscription>(player.on(PlayerEvent::TimeChanged, queue).value());
     }},
    {"Log", CallbackKind::Log,
     [](const Instance& instance, MediaPlayer&) -> std::shared_ptr<void> {
         const ThrowOnce once;
         return std::make_shared<LogSink>(
             LogSink::install(instance, [once](const LogMessage&) { once(); }).value());
     }},
    {"MediaInput", CallbackKind::MediaInput,
     [](const Instance& instance, MediaPlayer& player) -> std::shared_ptr<void> {
         player = MediaPlayer::create(
                      Media::fromCallbacks(instance, std::make_shared<ThrowingInput>()).value())
                      .value();
         return nullptr;
     }},
    {"VideoSink", CallbackKind::VideoSink,
     [](const Instance&, MediaPlayer& player) -> std::shared_ptr<void> {
         const ThrowOnce once;
         return std::make_shared<VideoSink>(
             VideoSink::frames(player, "RV32", [once](const VideoFrame&) { once(); }).value());
     }},
    {"VideoSinkLock", CallbackKind::VideoSink,
     [](const Instance&, MediaPlayer& player) -> std::shared_ptr<void> {
         // Its own buffer, and a lock that throws once: the engine decodes
         // that picture into a spare one.
         auto buffer = std::make_shared<std::vector<std::byte>>();
         VideoCallbacks callbacks;
         callbacks.format = [buffer](VideoFormat& format) {
             format.chroma = "RV32";
             format.pitches[0] = format.width * 4;
             format.lines[0] = format.height;
             buffer->resize(std::size_t{format.pitches[0]} * format.lines[0]);
             return 1u;
         };
         callbacks.lock = [buffer, once = ThrowOnce()](std::span<void*, 3> planes) -> void* {
             once();
             planes[0] = buffer->data();
             return buffer.get();
         };
         return std::make_shared<VideoSink>(
             VideoSink::install(player, std::move(callbacks)).value());
     }},
    {"AudioSink", CallbackKind::AudioSink,
     [](const Instance&, MediaPlayer& player) -> std::shared_ptr<void> {
         AudioCallbacks callbacks;
         callbacks.format = [](AudioFormat&) { return true; };
         callbacks.play = [once = ThrowOnce()](std::span<const std::byte>, unsigned,
                                               std::chrono::microseconds) { once(); };
         return std::make_shared<AudioSink>(
             AudioSink::install(player, std::move(callbacks)).value());
     }},
    {"Dialog", CallbackKind::Dialog,
     [](const Instance& instance, MediaPlayer& player) -> std::shared_ptr<void> {
         // The broken clip makes the engine ask whether to repair it.
         player = PlayerOf(instance, HandleClips + "/broken.avi");
         DialogCallbacks callbacks;
         callbacks.question = [once = ThrowOnce()](Dialog, const QuestionRequest&) { once(); };
         return std::make_shared<DialogHandler>(
             DialogHandler::install(instance, std::move(callbacks)).value());
     }},
};

class ThrowingCallables : public HeadlessEngine, public testing::WithParamInterface<ThrowCase> {};

// The program goes on: the hook is told once, and the player still answers.
TEST_P(ThrowingCallables, ReachTheHookOnce) {
    const ThrowCase& kind = GetParam();
    const CallbackExceptionHook before = SetCallbackExceptionHook(Count);
    MediaPlayer player = PlayerOf(*instance, Clips + "/clip.mp4");
    const std::shared_ptr<void> arranged = kind.arrange(*instance, player);
    ASSERT_TRUE(player.play());
    const std::atomic<int>& count = caught[static_cast<int>(kind.kind)];
    EXPECT_TRUE(WaitFor([&] { return count.load() > 0; })) << kind.name;
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(player.stop());
    EXPECT_EQ(count.load(), 1) << kind.name;
    EXPECT_EQ(SetCallbackExceptionHook(before), Count);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ThrowingCallables, testing::ValuesIn(ThrowCases),
                         [](const testing::TestParamInfo<ThrowCase>& info) {
                             return std::string(info.param.name);
                         });

// Without a hook of the program's, one line on standard error.
TEST_F(HeadlessEngine, ThrowingCallableIsWrittenToStandardError) {
    const MediaPlayer player = PlayerOf(*instance, Clips + "/clip.mp4");
    std::atomic<bool> thrown{false};
    auto subscription = player
                            .on(PlayerEvent::Playing,
                                [&] {
                                    thrown = true;
                                    throw std::runtime_error("thrown by the test");
                                })
                            .value();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(WaitFor([&] { return thrown.load(); }));
    EXPECT_TRUE(player.stop());
    subscription.detach();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("corvane: the event callable threw: thrown by the test\n"),
              std::string::npos)
        << written;
}

}  // namespace
}  // namespace corvane
