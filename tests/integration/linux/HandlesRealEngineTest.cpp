// The typed handles beyond the core on Debian's libVLC 3.0, headless (dummy
// video and audio outputs), on clips that ffmpeg made (MakeTypedClips.sh):
// equalizer, lists and the list player, the log, video into memory,
// discovery and renderers.
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <gtest/gtest.h>

#include "HeadlessEngine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

// Under LeakSanitizer: the engine's plugins leak a little and are unloaded
// before the leak check, which then cannot even name them.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace corvane {
namespace {

using namespace std::chrono_literals;

const std::string Clips = CORVANE_TYPED_CLIPS;
const std::string HandleClips = CORVANE_HANDLE_CLIPS;

class Handles : public HeadlessEngine {
protected:
    Media MediaOf(const std::string& clip) {
        return Media::fromPath(*instance, Clips + "/" + clip).value();
    }
};

// libVLC 3.0's equalizer: 18 presets, "Flat" first, and the ten bands of
// the ISO octaves (its default).
TEST_F(Handles, EqualizerHasTheEnginesPresetsAndBands) {
    const std::vector<EqualizerPreset> presets = Equalizer::presets().value();
    ASSERT_EQ(presets.size(), 18u);
    EXPECT_EQ(presets[0].name, "Flat");
    EXPECT_EQ(presets[17].index, 17u);
    EXPECT_EQ(presets[17].name, "Techno");
    EXPECT_EQ(Equalizer::bandFrequencies().value(),
              (std::vector<float>{31.25f, 62.5f, 125, 250, 500, 1000, 2000, 4000, 8000, 16000}));
    const Result<Equalizer> missing = Equalizer::fromPreset(18);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ErrorCode::EngineFailed);
}

// The player copies the settings: the Equalizer may go while it plays.
TEST_F(Handles, EqualizerMayGoOnceSet) {
    MediaPlayer player = MediaPlayer::create(MediaOf("clip.mp4")).value();
    std::atomic<bool> ended{false};
    auto end = player.on(PlayerEvent::EndReached, [&] { ended = true; });
    ASSERT_TRUE(player.play());
    {
        Equalizer equalizer = Equalizer::fromPreset(2).value();
        ASSERT_TRUE(equalizer.setPreamp(6.0f));
        ASSERT_TRUE(equalizer.setAmplification(9, -12.0f));
        EXPECT_EQ(equalizer.preamp(), 6.0f);
        EXPECT_EQ(equalizer.amplification(9), -12.0f);
        EXPECT_FALSE(equalizer.setAmplification(10, 1.0f));
        ASSERT_TRUE(player.setEqualizer(equalizer));
    }
    ASSERT_TRUE(WaitFor([&] { return ended.load(); }));
    EXPECT_TRUE(player.clearEqualizer());
}

// The locking rule is in the types: the items only through the guard, the
// list's own media only without it.
template <class List>
concept CountsItems = requires(const List& list) {
    list.count();
};
template <class List>
concept ChangesItems = requires(const List& list, const Media& media) {
    list.add(media);
    list.insert(media, 0);
    list.remove(0);
    list.at(0);
};
template <class List>
concept SetsItsMedia = requires(const List& list, const Media& media) {
    list.setMedia(media);
    list.media();
};
static_assert(!CountsItems<MediaList> && !ChangesItems<MediaList> && SetsItsMedia<MediaList>);
static_assert(CountsItems<MediaList::Locked> && ChangesItems<MediaList::Locked> &&
              !SetsItsMedia<MediaList::Locked>);
static_assert(!std::is_copy_constructible_v<MediaList::Locked>);

TEST_F(Handles, ListChangesItsItemsUnderTheLock) {
    const MediaList list = MediaList::create(*instance).value();
    const Media clip = MediaOf("clip.mp4");
    const Media two = MediaOf("two-audio.mp4");
    std::mutex lock;
    std::vector<int> added;
    // The callable runs on the dispatcher: its guard waits for the adding
    // thread's, and then sees the list as that thread left it.
    auto subscription = list.on(MediaListEvent::ItemAdded,
                                [&](const Event& event) {
                                    const MediaList::Locked again = list.lock().value();
                                    EXPECT_EQ(again.count(), 1);
                                    const std::lock_guard<std::mutex> guard(lock);
                                    added.push_back(listIndex(event));
                                })
                            .value();
    {
        const MediaList::Locked items = list.lock().value();
        ASSERT_TRUE(items.add(clip));
        ASSERT_TRUE(items.insert(two, 0));
        EXPECT_EQ(items.count(), 2);
        EXPECT_EQ(items.at(0)->location(), two.location());
        EXPECT_EQ(items.indexOf(clip), 1);
        EXPECT_FALSE(items.at(2));
        EXPECT_FALSE(items.remove(2));
        ASSERT_TRUE(items.remove(0));
        EXPECT_EQ(items.count(), 1);
    }
    ASSERT_TRUE(WaitFor([&] {
        const std::lock_guard<std::mutex> guard(lock);
        return added.size() == 2;
    }));
    EXPECT_EQ(added, (std::vector<int>{0, 0}));
    EXPECT_FALSE(list.isReadOnly());
    EXPECT_FALSE(*list.media());
    list.setMedia(two);
    EXPECT_EQ(list.media().value()->location(), two.location());
}

// Two clips through the list player, in order, with its events and each
// item's own.
TEST_F(Handles, ListPlayerPlaysTwoClipsInOrder) {
    const MediaList list = MediaList::create(*instance).value();
    {
        const MediaList::Locked items = list.lock().value();
        ASSERT_TRUE(items.add(MediaOf("clip.mp4")));
        ASSERT_TRUE(items.add(MediaOf("two-audio.mp4")));
    }
    const MediaListPlayer player = MediaListPlayer::create(*instance).value();
    ASSERT_TRUE(player.setMediaList(list));
    ASSERT_TRUE(player.setMode(PlaybackMode::Default));
    EventQueue queue(64);
    std::vector<Subscription> subscriptions;
    for (ListPlayerEvent kind : {ListPlayerEvent::NextItemSet, ListPlayerEvent::Played})
        subscriptions.push_back(player.on(kind, queue).value());
    subscriptions.push_back(player.mediaPlayer().on(PlayerEvent::EndReached, queue).value());
    // The callable may ask the list player anything; the event's item is
    // held for it.
    std::atomic<int> answered{0};
    subscriptions.push_back(player
                                .on(ListPlayerEvent::NextItemSet,
                                    [&](const Event& event) {
                                        if (player.mediaList() && nextItem(event) != nullptr &&
                                            player.mediaPlayer().media())
                                            ++answered;
                                    })
                                .value());
    ASSERT_TRUE(player.play());
    std::vector<int> seen;
    ASSERT_TRUE(WaitFor([&] {
        while (std::optional<Event> event = queue.poll()) seen.push_back(event->type());
        return !seen.empty() && seen.back() == static_cast<int>(ListPlayerEvent::Played);
    }));
    const int next = static_cast<int>(ListPlayerEvent::NextItemSet);
    const int end = static_cast<int>(PlayerEvent::EndReached);
    EXPECT_EQ(seen,
              (std::vector<int>{next, end, next, end, static_cast<int>(ListPlayerEvent::Played)}));
    EXPECT_EQ(answered.load(), 2);
    EXPECT_EQ(player.mediaPlayer().media()->location(), MediaOf("two-audio.mp4").location());
    EXPECT_EQ(player.mediaPlayer().mediaStatus(), MediaStatus::EndOfMedia);
    EXPECT_FALSE(player.playAt(5));
    EXPECT_TRUE(player.stop());
}

// The engine logs from its own threads; inside the sink's callable the log
// cannot be changed; once removed, nothing more arrives.
TEST_F(Handles, LogSinkGetsTheEnginesMessagesFromItsThreads) {
    struct Seen {
        int messages = 0;  // the sink delivers one at a time: no lock needed
        int fromOtherThreads = 0;
        int refused = 0;
        bool moduleNamed = false;
        bool debug = false;
    };
    auto seen = std::make_shared<Seen>();
    const std::thread::id main = std::this_thread::get_id();
    const Instance& engine = *instance;
    LogSink sink = LogSink::install(engine, [seen, main, &engine](const LogMessage& message) {
                       ++seen->messages;
                       if (std::this_thread::get_id() != main) ++seen->fromOtherThreads;
                       if (!message.module.empty() && !message.text.empty())
                           seen->moduleNamed = true;
                       if (message.level == LogLevel::Debug) seen->debug = true;
                       const auto again = LogSink::install(engine, [](const LogMessage&) {});
                       if (!again && again.error().code == ErrorCode::InsideCallback)
                           ++seen->refused;
                   }).value();
    MediaPlayer player = MediaPlayer::create(MediaOf("clip.mp4")).value();
    ASSERT_TRUE(PlayToEnd(player));
    ASSERT_TRUE(player.stop());
    ASSERT_TRUE(sink.remove());
    EXPECT_FALSE(sink.installed());
    const int messages = seen->messages;
    EXPECT_GT(messages, 0);
    EXPECT_GT(seen->fromOtherThreads, 0);
    EXPECT_EQ(seen->refused, messages);
    EXPECT_TRUE(seen->moduleNamed);
    EXPECT_TRUE(seen->debug);
    ASSERT_TRUE(player.play());
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(player.stop());
    EXPECT_EQ(seen->messages, messages);
}

// A newer sink of the same instance takes over; the older one's end leaves
// it alone. A sink destroyed inside its own callable does not hang.
TEST_F(Handles, LogSinkTakenOverAndEndedInsideItsCallable) {
    std::atomic<int> older{0};
    std::atomic<int> newer{0};
    LogSink first = LogSink::install(*instance, [&](const LogMessage&) { ++older; }).value();
    auto holder = std::make_shared<LogSink>();
    std::atomic<bool> armed{false};  // once `holder` holds the sink
    *holder = LogSink::install(*instance, [&newer, &armed, holder](const LogMessage&) {
                  if (!armed.load()) return;
                  ++newer;
                  *holder = LogSink();
              }).value();
    armed = true;
    const int beforeTakeOver = older.load();
    first = LogSink();
    MediaPlayer player = MediaPlayer::create(MediaOf("clip.mp4")).value();
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(WaitFor([&] { return newer.load() > 0; }));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(player.stop());
    EXPECT_EQ(older.load(), beforeTakeOver);
    EXPECT_EQ(newer.load(), 1);
}

// Whether `pixel` (B, G, R as RV32 stores it) is `red`, `green`, `blue`,
// give or take the rounding of the engine's YUV to RGB.
bool Looks(const std::byte* pixel, int red, int green, int blue) {
    const auto near = [](std::byte value, int wanted) {
        return std::abs(std::to_integer<int>(value) - wanted) <= 8;
    };
    return near(pixel[2], red) && near(pixel[1], green) && near(pixel[0], blue);
}

// A clip of 50 frames into memory: about as many frames, the first one's
// halves red and blue as generated.
TEST_F(Handles, VideoIntoMemoryHasTheClipsFrames) {
    const MediaPlayer player =
        MediaPlayer::create(Media::fromPath(*instance, HandleClips + "/bars.y4m").value()).value();
    std::atomic<int> frames{0};
    std::atomic<bool> firstMatches{false};
    std::atomic<unsigned> width{0};
    VideoSink sink = VideoSink::frames(player, "RV32", [&](const VideoFrame& frame) {
                         if (frames++ > 0) return;
                         width = frame.format.width;
                         ASSERT_EQ(frame.planes.size(), 1u);
                         const std::byte* middle =
                             frame.planes[0].data() + 60 * frame.format.pitches[0];
                         firstMatches = frame.format.height == 120 &&
                                        frame.planes[0].size() >= 120 * frame.format.pitches[0] &&
                                        Looks(middle + 40 * 4, 0xFF, 0, 0) &&
                                        Looks(middle + 120 * 4, 0, 0, 0xFF);
                     }).value();
    ASSERT_TRUE(PlayToEnd(player));
    EXPECT_NEAR(frames.load(), 50, 5);
    EXPECT_EQ(width.load(), 160u);
    EXPECT_TRUE(firstMatches.load());
}

// Gone while the video plays: the player stops first, so no callable runs
// on freed memory; and a refused format shows nothing at all.
TEST_F(Handles, VideoSinkGoneWhilePlayingAndFormatRefused) {
    const MediaPlayer player =
        MediaPlayer::create(Media::fromPath(*instance, HandleClips + "/bars.y4m").value()).value();
    auto frames = std::make_unique<std::atomic<int>>(0);
    std::atomic<int>* counted = frames.get();
    VideoSink sink =
        VideoSink::frames(player, "I420", [counted](const VideoFrame& frame) {
            // Three planes, the chroma ones of half the width and height.
            if (frame.planes.size() == 3 && frame.format.pitches[1] >= 80 &&
                frame.format.lines[1] >= 60 && frame.format.lines[1] < frame.format.lines[0])
                ++*counted;
        }).value();
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(WaitFor([&] { return counted->load() > 3; }));
    sink = VideoSink();
    EXPECT_FALSE(player.isPlaying());
    frames.reset();

    std::atomic<int> locked{0};
    VideoCallbacks refusing;
    refusing.format = [](VideoFormat&) { return 0u; };
    refusing.lock = [&](std::span<void*, 3>) -> void* {
        ++locked;
        return nullptr;
    };
    VideoSink refused = VideoSink::install(player, std::move(refusing)).value();
    ASSERT_TRUE(player.play());
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(locked.load(), 0);
    const Result<VideoSink> unknown = VideoSink::frames(player, "XYZW", [](const VideoFrame&) {});
    EXPECT_FALSE(unknown);
}

// A sink put in the place of another of the same player: the older one's
// end leaves the newer one working.
TEST_F(Handles, SinkPutInThePlaceOfAnotherWorks) {
    const MediaPlayer player = MediaPlayer::create(MediaOf("clip.mp4")).value();
    std::atomic<int> older{0};
    std::atomic<int> frames{0};
    std::atomic<int> plays{0};
    const auto audio = [&](std::atomic<int>& count) {
        AudioCallbacks callbacks;
        callbacks.format = [](AudioFormat&) { return true; };
        callbacks.play = [&count](std::span<const std::byte>, unsigned, std::chrono::microseconds) {
            ++count;
        };
        return AudioSink::install(player, std::move(callbacks)).value();
    };
    VideoSink video =
        VideoSink::frames(player, "RV32", [&](const VideoFrame&) { ++older; }).value();
    video = VideoSink::frames(player, "RV32", [&](const VideoFrame&) { ++frames; }).value();
    AudioSink sound = audio(older);
    sound = audio(plays);
    ASSERT_TRUE(PlayToEnd(player));
    EXPECT_EQ(older.load(), 0);
    EXPECT_GT(frames.load(), 0);
    EXPECT_GT(plays.load(), 0);
}

// The clip's 2 s of a 440 Hz tone to the callables, in the format they chose.
TEST_F(Handles, AudioToCallablesInTheChosenFormat) {
    const MediaPlayer player = MediaPlayer::create(MediaOf("clip.mp4")).value();
    struct Heard {
        unsigned rate = 0;
        std::size_t frames = 0;
        bool sized = true;  // every buffer: frames × 2 channels × 2 bytes
        float loudest = 0;
    };
    auto heard = std::make_shared<Heard>();  // the audio thread's, read after the stop
    AudioCallbacks callbacks;
    callbacks.format = [heard](AudioFormat& format) {
        format.format = "S16N";
        format.channels = 2;
        heard->rate = format.rate;
        return true;
    };
    callbacks.play = [heard](std::span<const std::byte> samples, unsigned frames,
                             std::chrono::microseconds) {
        heard->frames += frames;
        heard->sized = heard->sized && samples.size() == frames * 4u;
        for (std::size_t at = 0; at + 1 < samples.size(); at += 2) {
            std::int16_t sample;
            std::memcpy(&sample, samples.data() + at, 2);
            heard->loudest = std::max(heard->loudest, std::abs(sample / 32768.0f));
        }
    };
    AudioSink sink = AudioSink::install(player, std::move(callbacks)).value();
    ASSERT_TRUE(PlayToEnd(player));
    sink = AudioSink();
    ASSERT_GT(heard->rate, 0u);
    EXPECT_NEAR(static_cast<double>(heard->frames) / heard->rate, 2.0, 0.2);
    EXPECT_TRUE(heard->sized);
    EXPECT_GT(heard->loudest, 0.1f);
}

// Debian's engine offers the three media directories; one of them starts
// and stops, its list read-only.
TEST_F(Handles, MediaDiscovererListsItsCategoryAndRuns) {
    const std::vector<DiscovererService> services =
        MediaDiscoverer::services(*instance, DiscovererCategory::LocalDirs).value();
    std::vector<std::string> names;
    for (const DiscovererService& service : services) {
        names.push_back(service.name);
        EXPECT_EQ(service.category, DiscovererCategory::LocalDirs) << service.name;
        EXPECT_FALSE(service.longName.empty()) << service.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"video_dir", "audio_dir", "picture_dir"}));

    const MediaDiscoverer discoverer = MediaDiscoverer::create(*instance, "video_dir").value();
    EXPECT_FALSE(discoverer.isRunning());
    ASSERT_TRUE(discoverer.start());
    EXPECT_TRUE(discoverer.isRunning());
    const MediaList found = discoverer.mediaList();
    EXPECT_TRUE(found.isReadOnly());
    EXPECT_FALSE(found.lock().value().add(MediaOf("clip.mp4")));
    EXPECT_TRUE(discoverer.stop());
    EXPECT_FALSE(discoverer.isRunning());
    EXPECT_FALSE(MediaDiscoverer::create(*instance, "no-such-service").value().start());
}

// stop() where nothing runs does nothing: never started, after a failed
// start, a second time (the engine's own stop crashes on each).
TEST_F(Handles, MediaDiscovererStopsOnlyWhatRuns) {
    const MediaDiscoverer idle = MediaDiscoverer::create(*instance, "video_dir").value();
    EXPECT_TRUE(idle.stop());
    const MediaDiscoverer failed = MediaDiscoverer::create(*instance, "no-such-service").value();
    EXPECT_FALSE(failed.start());
    EXPECT_TRUE(failed.stop());
    const MediaDiscoverer twice = MediaDiscoverer::create(*instance, "video_dir").value();
    ASSERT_TRUE(twice.start());
    EXPECT_TRUE(twice.stop());
    EXPECT_TRUE(twice.stop());
    EXPECT_FALSE(twice.isRunning());
    ASSERT_TRUE(twice.start());  // and it starts again
    EXPECT_TRUE(twice.isRunning());
}

// The engine keeps its last message until the next one: an error carries
// only what its own call said, not an earlier call's words.
TEST_F(Handles, ErrorsCarryOnlyTheirOwnCallsWords) {
    const MediaDiscoverer failed = MediaDiscoverer::create(*instance, "no-such-service").value();
    const Result<void> started = failed.start();
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().engineMessage, "no-such-service: no such discovery module found");
    const Result<Equalizer> missing = Equalizer::fromPreset(999);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text(), "the engine failed: libvlc_audio_equalizer_new_from_preset");
    // A start that fails without a word of its own.
    const RendererDiscoverer renderers =
        RendererDiscoverer::create(*instance, "no-such-renderer").value();
    const Result<void> unknown = renderers.start();
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().text(), "the engine failed: libvlc_renderer_discoverer_start");
}

// Renderer discovery on a machine without a network to look at: it starts
// (or says it cannot) and stops cleanly, also with a subscription alive.
TEST_F(Handles, RendererDiscoveryStartsAndStopsCleanly) {
    const std::vector<DiscovererService> services = RendererDiscoverer::services(*instance).value();
    ASSERT_FALSE(services.empty());
    std::atomic<int> found{0};
    for (const DiscovererService& service : services) {
        RendererDiscoverer discoverer = RendererDiscoverer::create(*instance, service.name).value();
        Subscription added =
            discoverer.on(RendererEvent::ItemAdded, [&](const Renderer&) { ++found; }).value();
        const Result<void> started = discoverer.start();
        if (!started) {
            EXPECT_EQ(started.error().code, ErrorCode::EngineFailed);
        }
        std::this_thread::sleep_for(200ms);
        EXPECT_TRUE(discoverer.stop());
        const RendererDiscoverer gone = std::move(discoverer);  // before its subscription
    }
    EXPECT_EQ(found.load(), 0);
    const MediaPlayer player = MediaPlayer::create(*instance).value();
    EXPECT_TRUE(player.clearRenderer());
}

// The engine's errors and questions reach the handler, typed; a question
// answered plays on, an unanswered one is dismissed and nothing hangs.
TEST_F(Handles, DialogsAreTypedAndAnsweredOrDismissed) {
    struct Asked {
        std::mutex lock;
        std::vector<std::string> errors;
        std::vector<QuestionRequest> questions;
        std::optional<Dialog> kept;  // answered later, from the test's thread
    };
    auto asked = std::make_shared<Asked>();
    DialogCallbacks callbacks;
    callbacks.error = [asked](const std::string& title, const std::string&) {
        const std::lock_guard<std::mutex> guard(asked->lock);
        asked->errors.push_back(title);
    };
    callbacks.question = [asked](Dialog dialog, const QuestionRequest& request) {
        const std::lock_guard<std::mutex> guard(asked->lock);
        asked->questions.push_back(request);
        if (asked->questions.size() == 1) asked->kept = std::move(dialog);
    };
    DialogHandler handler = DialogHandler::install(*instance, std::move(callbacks)).value();
    const auto playUntilOver = [&](const std::string& path) {
        const MediaPlayer player =
            MediaPlayer::create(Media::fromPath(*instance, path).value()).value();
        std::atomic<bool> over{false};
        auto end = player.on(PlayerEvent::EndReached, [&] { over = true; }).value();
        auto error = player.on(PlayerEvent::EncounteredError, [&] { over = true; }).value();
        EXPECT_TRUE(player.play());
        // The first question waits for the test's answer.
        EXPECT_TRUE(WaitFor([&] {
            const std::lock_guard<std::mutex> guard(asked->lock);
            if (asked->kept && asked->kept->open()) {
                EXPECT_TRUE(asked->kept->choose(2));
                EXPECT_FALSE(asked->kept->open());
                EXPECT_FALSE(asked->kept->choose(2));
            }
            return over.load();
        })) << path;
        return player.mediaStatus();
    };

    EXPECT_EQ(playUntilOver(Clips + "/no-such-clip.mp4"), MediaStatus::EngineError);
    EXPECT_EQ(playUntilOver(HandleClips + "/broken.avi"), MediaStatus::EndOfMedia);
    // Dropped unanswered: dismissed, which is "do not play".
    EXPECT_EQ(playUntilOver(HandleClips + "/broken.avi"), MediaStatus::EngineError);

    const std::lock_guard<std::mutex> guard(asked->lock);
    EXPECT_EQ(asked->errors, (std::vector<std::string>(2, "Your input can't be opened")));
    ASSERT_EQ(asked->questions.size(), 2u);
    EXPECT_EQ(asked->questions[0].severity, QuestionSeverity::Normal);
    EXPECT_FALSE(asked->questions[0].action1.empty());
    EXPECT_FALSE(asked->questions[0].action2.empty());
    EXPECT_FALSE(asked->questions[0].cancel.empty());
}

}  // namespace
}  // namespace corvane
