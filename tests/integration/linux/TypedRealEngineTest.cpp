// The typed layer on Debian's libVLC 3.0, headless (dummy video and audio
// outputs), on clips that ffmpeg made (MakeTypedClips.sh): playback with its
// events, tracks, media status, and the rules of the engine's callbacks.
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <gtest/gtest.h>

#include "HeadlessEngine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Under LeakSanitizer: the engine's plugins leak a little and are unloaded
// before the leak check, which then cannot even name them. The address and
// undefined-behaviour checks, which these tests are for, stay on.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace corvane {
namespace {

using namespace std::chrono_literals;

const std::string Clips = CORVANE_TYPED_CLIPS;

class TypedRealEngine : public HeadlessEngine {
protected:
    MediaPlayer PlayerOf(const std::string& clip) {
        Result<Media> media = Media::fromPath(*instance, Clips + "/" + clip);
        EXPECT_TRUE(media);
        Result<MediaPlayer> player = MediaPlayer::create(*media);
        EXPECT_TRUE(player);
        return *player;
    }
};

TEST_F(TypedRealEngine, PlaysAClipWithItsEvents) {
    MediaPlayer player = PlayerOf("clip.mp4");
    std::atomic<int> wakeUps{0};
    EventQueue queue(64, [&] { ++wakeUps; });
    std::vector<Subscription> subscriptions;
    for (PlayerEvent kind : {PlayerEvent::Opening, PlayerEvent::Playing, PlayerEvent::EndReached})
        subscriptions.push_back(player.on(kind, queue).value());
    std::atomic<std::int64_t> lastTime{-1};
    auto time = player.on(PlayerEvent::TimeChanged,
                          [&](const Event& event) { lastTime = event.time().count(); });
    ASSERT_TRUE(time);

    ASSERT_TRUE(PlayToEnd(player));
    EXPECT_EQ(player.mediaStatus(), MediaStatus::EndOfMedia);
    EXPECT_GT(lastTime.load(), 1000);
    std::vector<PlayerEvent> seen;
    while (std::optional<Event> event = queue.poll()) seen.push_back(event->playerEvent());
    EXPECT_EQ(seen, (std::vector<PlayerEvent>{PlayerEvent::Opening, PlayerEvent::Playing,
                                              PlayerEvent::EndReached}));
    EXPECT_EQ(wakeUps.load(), 3);
    EXPECT_EQ(queue.dropped(), 0u);
}

TEST_F(TypedRealEngine, ListsAndSwitchesTwoAudioTracks) {
    MediaPlayer player = PlayerOf("two-audio.mp4");
    ASSERT_TRUE(player.play());
    // "Disable" and the two tracks, once the engine has opened the streams.
    ASSERT_TRUE(WaitFor([&] { return player.audioTracks().size() == 3; }));
    const std::vector<TrackDescription> tracks = player.audioTracks();
    EXPECT_EQ(tracks[0].id, -1);
    const int second = tracks[2].id;
    ASSERT_TRUE(player.setAudioTrack(second));
    EXPECT_EQ(player.audioTrack(), second);
    EXPECT_FALSE(player.setAudioTrack(9999));
    EXPECT_TRUE(player.stop());
}

TEST_F(TypedRealEngine, TextFileIsInvalidMedia) {
    MediaPlayer player = PlayerOf("notes.mp4");
    std::atomic<bool> over{false};
    auto end = player.on(PlayerEvent::EndReached, [&] { over = true; });
    auto error = player.on(PlayerEvent::EncounteredError, [&] { over = true; });
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(WaitFor([&] { return over.load(); }));
    EXPECT_EQ(player.mediaStatus(), MediaStatus::InvalidMedia);
}

// The engine takes "" for a path (the current directory, played) and for a
// location (a crash in its input thread); the typed layer refuses both.
TEST_F(TypedRealEngine, EmptyPathAndLocationAreRefused) {
    const Result<Media> results[] = {Media::fromPath(*instance, ""),
                                     Media::fromPath(*instance, std::filesystem::path()),
                                     Media::fromLocation(*instance, "")};
    const char* entryPoints[] = {"libvlc_media_new_path", "libvlc_media_new_path",
                                 "libvlc_media_new_location"};
    for (std::size_t i = 0; i < std::size(results); ++i) {
        ASSERT_FALSE(results[i]) << entryPoints[i];
        EXPECT_EQ(results[i].error().code, ErrorCode::InvalidArgument);
        EXPECT_EQ(results[i].error().entryPoint, entryPoints[i]);
    }
    EXPECT_EQ(results[2].error().text(),
              "refused: libvlc_media_new_location: an empty location names no media");
}

TEST_F(TypedRealEngine, MissingFileIsAnEngineError) {
    MediaPlayer player = PlayerOf("no-such-clip.mp4");
    std::atomic<bool> over{false};
    auto error = player.on(PlayerEvent::EncounteredError, [&] { over = true; });
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(WaitFor([&] { return over.load(); }));
    EXPECT_EQ(player.mediaStatus(), MediaStatus::EngineError);
}

TEST_F(TypedRealEngine, ParseGivesDurationKindAndMeta) {
    for (const char* clip : {"clip.mp4", "two-audio.mp4"}) {
        SCOPED_TRACE(clip);
        const Media media = Media::fromPath(*instance, Clips + "/" + clip).value();
        EXPECT_EQ(media.parsedStatus().value(), ParsedStatus::NotParsed);
        ASSERT_EQ(media.parseAndWait(ParseFlags::Local, 5s).value(), ParsedStatus::Done);
        EXPECT_EQ(media.parsedStatus().value(), ParsedStatus::Done);
        ASSERT_TRUE(media.duration());
        EXPECT_NEAR(static_cast<double>(media.duration()->count()), 2000.0, 100.0);
        EXPECT_EQ(media.type().value(), MediaType::File);
        EXPECT_TRUE(media.slaves().value().empty());
    }
    const Media clip = Media::fromPath(*instance, Clips + "/clip.mp4").value();
    ASSERT_EQ(clip.parseAndWait(ParseFlags::Local, 5s).value(), ParsedStatus::Done);
    EXPECT_EQ(clip.meta(Meta::Title), "Test picture");
    EXPECT_EQ(clip.meta(Meta::Artist), std::nullopt);
}

// What parsing finds in each stream: kind, codec with the engine's
// description, and what only that kind has.
TEST_F(TypedRealEngine, ParseGivesTracksWithTheirCodecs) {
    const Media clip = Media::fromPath(*instance, Clips + "/clip.mp4").value();
    EXPECT_TRUE(clip.tracks().value().empty());
    ASSERT_EQ(clip.parseAndWait(ParseFlags::Local, 5s).value(), ParsedStatus::Done);
    std::vector<Track> tracks = clip.tracks().value();
    std::sort(tracks.begin(), tracks.end(),
              [](const Track& a, const Track& b) { return a.kind < b.kind; });
    ASSERT_EQ(tracks.size(), 2u);

    const Track& audio = tracks[0];
    EXPECT_EQ(audio.kind, TrackType::Audio);
    EXPECT_EQ(audio.codec, "mp4a");
    EXPECT_NE(audio.codecDescription.find("AAC"), std::string::npos) << audio.codecDescription;
    ASSERT_TRUE(audio.audio);
    // The container's figure, which ffmpeg writes as 2 for a mono AAC tone.
    EXPECT_GT(audio.audio->channels, 0u);
    EXPECT_EQ(audio.audio->rate, 44100u);
    EXPECT_FALSE(audio.video || audio.subtitle);

    const Track& video = tracks[1];
    EXPECT_EQ(video.kind, TrackType::Video);
    EXPECT_EQ(video.codec, "mp4v");
    EXPECT_NE(video.codecDescription, "");
    ASSERT_TRUE(video.video);
    EXPECT_EQ(video.video->width, 160u);
    EXPECT_EQ(video.video->height, 120u);
    ASSERT_NE(video.video->frameRateDenominator, 0u);
    EXPECT_EQ(video.video->frameRateNumerator / video.video->frameRateDenominator, 25u);
    EXPECT_EQ(video.video->orientation, VideoOrientation::TopLeft);
    EXPECT_EQ(video.video->projection, VideoProjection::Rectangular);
    EXPECT_FALSE(video.audio || video.subtitle);
    EXPECT_NE(audio.id, video.id);
}

TEST_F(TypedRealEngine, TwoAudioTracksWithTheirLanguages) {
    const Media media = Media::fromPath(*instance, Clips + "/two-audio.mp4").value();
    ASSERT_EQ(media.parseAndWait(ParseFlags::Local, 5s).value(), ParsedStatus::Done);
    std::vector<std::string> languages;
    const std::vector<Track> tracks = media.tracks().value();
    for (const Track& track : tracks) {
        if (track.kind != TrackType::Audio) continue;
        EXPECT_EQ(track.codec, "mp4a");
        languages.push_back(track.language);
    }
    std::sort(languages.begin(), languages.end());
    EXPECT_EQ(languages, (std::vector<std::string>{"eng", "fra"}));
}

TEST_F(TypedRealEngine, PlayedClipHasStats) {
    MediaPlayer player = PlayerOf("clip.mp4");
    ASSERT_TRUE(PlayToEnd(player));
    const Result<MediaStats> stats = player.media()->stats();
    ASSERT_TRUE(stats) << stats.error().text();
    EXPECT_GT(stats->readBytes, 0);
    EXPECT_GT(stats->demuxReadBytes, 0);
    EXPECT_GT(stats->decodedVideo, 0);
    EXPECT_GT(stats->decodedAudio, 0);
}

// The bytes of a clip from memory, as a program's own source would give them.
class MemoryInput final : public MediaInput {
public:
    explicit MemoryInput(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(file), {});
    }
    bool open(std::uint64_t& size) override {
        at_ = 0;
        size = bytes_.size();
        ++opened;
        return true;
    }
    std::ptrdiff_t read(unsigned char* buffer, std::size_t length) override {
        const std::size_t count = std::min(length, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, count);
        at_ += count;
        return static_cast<std::ptrdiff_t>(count);
    }
    bool seek(std::uint64_t offset) override {
        if (offset > bytes_.size()) return false;
        at_ = static_cast<std::size_t>(offset);
        return true;
    }
    std::atomic<int> opened{0};

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

TEST_F(TypedRealEngine, PlaysFromCallbacksAndFreesTheInput) {
    auto input = std::make_shared<MemoryInput>(Clips + "/clip.mp4");
    const std::weak_ptr<MemoryInput> watched = input;
    {
        const Media media = Media::fromCallbacks(*instance, std::move(input)).value();
        const MediaPlayer player = MediaPlayer::create(media).value();
        ASSERT_TRUE(PlayToEnd(player));
        EXPECT_EQ(player.mediaStatus(), MediaStatus::EndOfMedia);
        EXPECT_GE(watched.lock()->opened.load(), 1);
        EXPECT_TRUE(player.stop());
    }
    EXPECT_TRUE(watched.expired());  // the engine freed the media, and its input with it
}

// Stop from inside the player's own callable, 100 times: it stops the
// player each time, and nothing waits on itself.
TEST_F(TypedRealEngine, StopInsideACallbackStops) {
    MediaPlayer player = PlayerOf("clip.mp4");
    std::atomic<int> stopped{0};
    auto subscription = player.on(PlayerEvent::Playing, [&] {
        if (player.stop()) ++stopped;
    });
    ASSERT_TRUE(subscription);
    for (int round = 1; round <= 100; ++round) {
        ASSERT_TRUE(player.play());
        ASSERT_TRUE(WaitFor([&] { return stopped.load() == round; })) << "round " << round;
    }
    EXPECT_EQ(player.state(), PlayerState::Stopped);
}

// The last copy of a player dropped inside a callback that its playback
// raised (a media's, on the player's own thread): the release, which would
// wait for that thread, happens on a helper thread, and nothing hangs.
TEST_F(TypedRealEngine, LastPlayerReleasedInsideACallbackDoesNotHang) {
    const Media media = Media::fromPath(*instance, Clips + "/clip.mp4").value();
    auto holder = std::make_shared<std::optional<MediaPlayer>>(MediaPlayer::create(media).value());
    std::atomic<bool> released{false};
    auto playing = media
                       .on(MediaEvent::StateChanged,
                           [holder, &released](const Event& event) {
                               if (event.number() != libvlc_Playing || released) return;
                               holder->reset();
                               released = true;
                           })
                       .value();
    ASSERT_TRUE((*holder)->play());
    ASSERT_TRUE(WaitFor([&] { return released.load(); }));
}

// Destroyed from another thread while its callable runs: the destructor
// waits for the callable, which is never called again afterwards.
TEST_F(TypedRealEngine, SubscriptionDestroyedWhileItsCallbackRuns) {
    MediaPlayer player = PlayerOf("clip.mp4");
    struct Counts {
        std::atomic<int> entered{0};
        std::atomic<int> left{0};
    };
    auto counts = std::make_unique<Counts>();
    Counts* seen = counts.get();
    Subscription subscription = player
                                    .on(PlayerEvent::TimeChanged,
                                        [seen] {
                                            ++seen->entered;
                                            std::this_thread::sleep_for(50ms);
                                            ++seen->left;
                                        })
                                    .value();
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(WaitFor([&] { return seen->entered.load() > 0; }));
    subscription = Subscription();
    EXPECT_EQ(seen->entered.load(), seen->left.load());
    counts.reset();  // a call after the detach would now touch freed memory
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(player.stop());
}

// Destroyed from inside its own callable: no hang, no call after.
TEST_F(TypedRealEngine, SubscriptionDestroyedInsideItsCallback) {
    MediaPlayer player = PlayerOf("clip.mp4");
    std::atomic<int> calls{0};
    auto holder = std::make_shared<Subscription>();
    *holder = player
                  .on(PlayerEvent::TimeChanged,
                      [&calls, holder] {
                          ++calls;
                          *holder = Subscription();
                      })
                  .value();
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(WaitFor([&] { return calls.load() > 0; }));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_TRUE(player.stop());
}

// A full queue counts what it drops and keeps what it had.
TEST_F(TypedRealEngine, FullQueueCountsWhatItDrops) {
    MediaPlayer player = PlayerOf("clip.mp4");
    EventQueue queue(2);
    auto times = player.on(PlayerEvent::TimeChanged, queue);
    ASSERT_TRUE(times);
    ASSERT_TRUE(PlayToEnd(player));
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_GT(queue.dropped(), 0u);
    EXPECT_EQ(queue.poll()->playerEvent(), PlayerEvent::TimeChanged);
}

}  // namespace
}  // namespace corvane
