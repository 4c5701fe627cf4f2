// Handles that hold nothing, default-constructed or moved from, on Debian's
// libVLC 3.0: every call answers EmptyHandle, or its neutral value, and none
// reaches the engine (which would crash on the null object: ASan watches).
// A table of calls per kind of handle, each run on both kinds of empty.
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <gtest/gtest.h>

#include "HeadlessEngine.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The LeakSanitizer runtime looks this function up by its exact name at startup, so it needs C
// linkage and external linkage, outside the unnamed namespace. The string switches off the leak
// check at exit; AddressSanitizer's checks for bad memory accesses stay on. In a build without the
// sanitizer nothing calls it.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace corvane {
namespace {

using namespace std::chrono_literals;

// At namespace scope, so table lambdas that capture nothing can still use it.
const std::string Clip = std::string(CORVANE_TYPED_CLIPS) + "/clip.mp4";

// True only for a failure that carries the EmptyHandle code and names an entry point. A success,
// or a failure with another code, counts as a wrong answer. Not to be confused with the `.empty()`
// of the strings and containers in the tables.
template <class T>
bool Empty(const Result<T>& result) {
    // `!result` comes first, so error() is read only when there is an error to read.
    return !result && result.error().code == ErrorCode::EmptyHandle &&
           !result.error().entryPoint.empty();
}

// The calls of one kind of handle, each true when it answered as an empty
// handle must.
template <class H>
using Calls = std::vector<std::pair<const char*, std::function<bool(const H&)>>>;

// Runs each row on the same handle, through a const reference, so a row can't call a non-const
// member. The handle is never refilled between rows.
template <class H>
void ExpectAllEmpty(const H& handle, const Calls<H>& calls, const char* which) {
    // EXPECT rather than ASSERT: one wrong answer doesn't hide those after it. The message joins
    // the kind of empty and the row's label, for example "moved from: parse".
    for (const auto& [name, call] : calls) EXPECT_TRUE(call(handle)) << which << ": " << name;
}

// Runs `calls` on a default-constructed handle and on one moved from a live
// one that `make` gives.
template <class H, class Make>
void ExpectEmptyBothWays(Make make, const Calls<H>& calls) {
    // The temporary lives until the call returns, which covers the whole table. This pass runs
    // before `make` is called.
    ExpectAllEmpty(H(), calls, "default");
    // Must not be const: std::move on a const handle would pick the copy, and `live` would still
    // hold its object in the second pass.
    H live = make();
    // The taker lives to the end of the function, so the moved-from pass runs while the object
    // still has an owner. A call that wrongly went through would act on a live object.
    H taker = std::move(live);
    // Reading `live` after the move is the point of this pass: the handles promise a defined empty
    // state there, not just one fit for destruction.
    ExpectAllEmpty(live, calls, "moved from");
}

// The tests take `instance` from the base class. GoogleTest builds a new fixture object for each
// test, so no handle made here passes from one test to the next.
class EmptyHandles : public HeadlessEngine {
protected:
    // Makes a new handle on every call, so a test may move from one without touching another's.
    Media ClipMedia() const { return Media::fromPath(*instance, Clip).value(); }
    // The media is a temporary that ends with this statement; the player has to keep what it needs
    // of it.
    MediaPlayer Player() const { return MediaPlayer::create(ClipMedia()).value(); }
};

// Besides the instance's own members, the table covers the factories that take an instance: given
// an empty one, each must return the error instead of making an object. Plain getters answer null
// or an empty container.
TEST_F(EmptyHandles, Instance) {
    // The handle type is spelled out because a braced table can't be used to deduce it. The lambda
    // returns a copy of the fixture's instance, so the helper's move empties that copy and leaves
    // `instance` usable.
    ExpectEmptyBothWays<Instance>(
        [&] { return *instance; },
        {{"native", [](const Instance& i) { return i.native() == nullptr; }},
         {"audioOutputs", [](const Instance& i) { return i.audioOutputs().empty(); }},
         {"audioDevices", [](const Instance& i) { return Empty(i.audioDevices("")); }},
         {"setUserAgent", [](const Instance& i) { return Empty(i.setUserAgent("a", "b")); }},
         {"Media::fromPath", [](const Instance& i) { return Empty(Media::fromPath(i, Clip)); }},
         {"Media::fromLocation",
          [](const Instance& i) { return Empty(Media::fromLocation(i, "file:///x")); }},
         {"MediaPlayer::create", [](const Instance& i) { return Empty(MediaPlayer::create(i)); }},
         {"MediaList::create", [](const Instance& i) { return Empty(MediaList::create(i)); }},
         {"MediaListPlayer::create",
          [](const Instance& i) { return Empty(MediaListPlayer::create(i)); }},
         {"LogSink::install",
          [](const Instance& i) { return Empty(LogSink::install(i, [](const LogMessage&) {})); }},
         {"DialogHandler::install",
          [](const Instance& i) { return Empty(DialogHandler::install(i, {})); }},
         {"MediaDiscoverer::create",
          [](const Instance& i) { return Empty(MediaDiscoverer::create(i, "upnp")); }},
         {"RendererDiscoverer::services",
          [](const Instance& i) { return Empty(RendererDiscoverer::services(i)); }}});
}

// The second macro argument only becomes part of the generated class name,
// EmptyHandles_Media_Test, so Media in the body still names the handle type. Rows for calls
// without a result to check, such as addOption, end in `, true`: they pass by returning at all.
TEST_F(EmptyHandles, Media) {
    ExpectEmptyBothWays<Media>(
        [&] { return ClipMedia(); },
        {{"location", [](const Media& m) { return m.location().empty(); }},
         {"meta", [](const Media& m) { return !m.meta(Meta::Title); }},
         {"addOption", [](const Media& m) { return m.addOption(":no-audio"), true; }},
         {"duration", [](const Media& m) { return !m.duration(); }},
         {"state", [](const Media& m) { return m.state() == PlayerState::NothingSpecial; }},
         {"parse", [](const Media& m) { return Empty(m.parse()); }},
         {"parseAndWait",
          [](const Media& m) { return Empty(m.parseAndWait(ParseFlags::Local, 1s)); }},
         {"parsedStatus", [](const Media& m) { return Empty(m.parsedStatus()); }},
         {"stopParsing", [](const Media& m) { return Empty(m.stopParsing()); }},
         {"type", [](const Media& m) { return Empty(m.type()); }},
         {"slaves", [](const Media& m) { return Empty(m.slaves()); }},
         {"addSlave",
          [](const Media& m) { return Empty(m.addSlave(SlaveType::Subtitle, 0, "file:///x")); }},
         {"clearSlaves", [](const Media& m) { return Empty(m.clearSlaves()); }},
         {"tracks", [](const Media& m) { return Empty(m.tracks()); }},
         {"stats", [](const Media& m) { return Empty(m.stats()); }},
         {"subitems", [](const Media& m) { return m.subitems().empty(); }},
         {"on", [](const Media& m) { return Empty(m.on(MediaEvent::MetaChanged, [] {})); }},
         {"MediaPlayer::create", [](const Media& m) { return Empty(MediaPlayer::create(m)); }}});
}

// The neutral values differ by getter, so a new row must use the right one: -1 for position, time,
// length, volume and the current track, title or chapter, but 1.0 for rate and 0.0 for scale. The
// floats are compared exactly because these are fixed answers, not computed ones.
TEST_F(EmptyHandles, MediaPlayer) {
    // A live media, so the EmptyHandle from the setMedia row can come only from the player. The
    // row captures it by reference, which holds because the table runs before this test returns.
    const Media media = ClipMedia();
    ExpectEmptyBothWays<MediaPlayer>(
        [&] { return Player(); },
        {{"setMedia", [&](const MediaPlayer& p) { return Empty(p.setMedia(media)); }},
         {"media", [](const MediaPlayer& p) { return !p.media(); }},
         {"play", [](const MediaPlayer& p) { return Empty(p.play()); }},
         {"pause", [](const MediaPlayer& p) { return p.pause(), true; }},
         {"setPause", [](const MediaPlayer& p) { return Empty(p.setPause(true)); }},
         {"stop", [](const MediaPlayer& p) { return Empty(p.stop()); }},
         {"state", [](const MediaPlayer& p) { return p.state() == PlayerState::NothingSpecial; }},
         {"isPlaying", [](const MediaPlayer& p) { return !p.isPlaying(); }},
         {"mediaStatus",
          [](const MediaPlayer& p) { return p.mediaStatus() == MediaStatus::NoMedia; }},
         {"instance", [](const MediaPlayer& p) { return p.instance().native() == nullptr; }},
         {"position", [](const MediaPlayer& p) { return p.position() == -1.0f; }},
         {"setPosition", [](const MediaPlayer& p) { return p.setPosition(0.5f), true; }},
         {"time", [](const MediaPlayer& p) { return p.time() == -1ms; }},
         {"setTime", [](const MediaPlayer& p) { return p.setTime(1s), true; }},
         {"length", [](const MediaPlayer& p) { return p.length() == -1ms; }},
         {"rate", [](const MediaPlayer& p) { return p.rate() == 1.0f; }},
         {"setRate", [](const MediaPlayer& p) { return Empty(p.setRate(2.0f)); }},
         {"isSeekable", [](const MediaPlayer& p) { return !p.isSeekable(); }},
         {"canPause", [](const MediaPlayer& p) { return !p.canPause(); }},
         {"volume", [](const MediaPlayer& p) { return p.volume() == -1; }},
         {"setVolume", [](const MediaPlayer& p) { return Empty(p.setVolume(50)); }},
         {"muted", [](const MediaPlayer& p) { return !p.muted(); }},
         {"setMuted", [](const MediaPlayer& p) { return p.setMuted(true), true; }},
         {"setAudioOutput", [](const MediaPlayer& p) { return Empty(p.setAudioOutput("adummy")); }},
         {"setAudioDevice", [](const MediaPlayer& p) { return p.setAudioDevice("", "x"), true; }},
         {"audioDevices", [](const MediaPlayer& p) { return Empty(p.audioDevices()); }},
         {"audioDevice", [](const MediaPlayer& p) { return Empty(p.audioDevice()); }},
         {"role", [](const MediaPlayer& p) { return Empty(p.role()); }},
         {"setRole", [](const MediaPlayer& p) { return Empty(p.setRole(Role::Music)); }},
         {"audioTracks", [](const MediaPlayer& p) { return p.audioTracks().empty(); }},
         {"audioTrack", [](const MediaPlayer& p) { return p.audioTrack() == -1; }},
         {"setAudioTrack", [](const MediaPlayer& p) { return Empty(p.setAudioTrack(1)); }},
         {"videoTracks", [](const MediaPlayer& p) { return p.videoTracks().empty(); }},
         {"videoTrack", [](const MediaPlayer& p) { return p.videoTrack() == -1; }},
         {"setVideoTrack", [](const MediaPlayer& p) { return Empty(p.setVideoTrack(1)); }},
         {"subtitleTracks", [](const MediaPlayer& p) { return p.subtitleTracks().empty(); }},
         {"subtitleTrack", [](const MediaPlayer& p) { return p.subtitleTrack() == -1; }},
         {"setSubtitleTrack", [](const MediaPlayer& p) { return Empty(p.setSubtitleTrack(1)); }},
         {"titles", [](const MediaPlayer& p) { return p.titles().empty(); }},
         {"chapters", [](const MediaPlayer& p) { return p.chapters(0).empty(); }},
         {"titleDescriptions", [](const MediaPlayer& p) { return Empty(p.titleDescriptions()); }},
         {"chapterDescriptions",
          [](const MediaPlayer& p) { return Empty(p.chapterDescriptions(-1)); }},
         {"title", [](const MediaPlayer& p) { return p.title() == -1; }},
         {"setTitle", [](const MediaPlayer& p) { return p.setTitle(1), true; }},
         {"chapter", [](const MediaPlayer& p) { return p.chapter() == -1; }},
         {"setChapter", [](const MediaPlayer& p) { return p.setChapter(1), true; }},
         {"nextChapter", [](const MediaPlayer& p) { return p.nextChapter(), true; }},
         {"previousChapter", [](const MediaPlayer& p) { return p.previousChapter(), true; }},
         {"setWindow", [](const MediaPlayer& p) { return p.setWindow(1), true; }},
         {"snapshot", [](const MediaPlayer& p) { return Empty(p.snapshot("/tmp/x.png")); }},
         {"aspectRatio", [](const MediaPlayer& p) { return p.aspectRatio().empty(); }},
         {"setAspectRatio", [](const MediaPlayer& p) { return p.setAspectRatio("16:9"), true; }},
         {"scale", [](const MediaPlayer& p) { return p.scale() == 0.0f; }},
         {"setScale", [](const MediaPlayer& p) { return p.setScale(2.0f), true; }},
         {"cropGeometry", [](const MediaPlayer& p) { return p.cropGeometry().empty(); }},
         {"setCropGeometry", [](const MediaPlayer& p) { return p.setCropGeometry("4:3"), true; }},
         {"setDeinterlace", [](const MediaPlayer& p) { return Empty(p.setDeinterlace("blend")); }},
         {"setKeyInput", [](const MediaPlayer& p) { return Empty(p.setKeyInput(false)); }},
         {"setMouseInput", [](const MediaPlayer& p) { return Empty(p.setMouseInput(false)); }},
         {"on", [](const MediaPlayer& p) { return Empty(p.on(PlayerEvent::Playing, [] {})); }},
         {"VideoSink::frames",
          [](const MediaPlayer& p) {
              // The same format and kind of callback succeed on a live player in
              // ResourcesEndWithNothing, so the error here is down to the empty player and not to
              // the arguments.
              return Empty(VideoSink::frames(p, "RV32", [](const VideoFrame&) {}));
          }},
         {"AudioSink::install",
          [](const MediaPlayer& p) { return Empty(AudioSink::install(p, {})); }},
         {"setEqualizer",
          [](const MediaPlayer& p) { return Empty(p.setEqualizer(Equalizer::create().value())); }},
         {"clearEqualizer", [](const MediaPlayer& p) { return Empty(p.clearEqualizer()); }},
         {"setRenderer", [](const MediaPlayer& p) { return Empty(p.setRenderer(Renderer())); }},
         {"clearRenderer", [](const MediaPlayer& p) { return Empty(p.clearRenderer()); }}});
}

// Checks the list, then its locked view, then the list player. `media` is shared by all of them
// and stays live throughout.
TEST_F(EmptyHandles, ListsAndTheirPlayer) {
    const Media media = ClipMedia();
    // The setMedia row only has to return; lock, media and on must report the error, and
    // isReadOnly falls back to false.
    ExpectEmptyBothWays<MediaList>(
        [&] { return MediaList::create(*instance).value(); },
        {{"lock", [](const MediaList& l) { return Empty(l.lock()); }},
         {"setMedia", [&](const MediaList& l) { return l.setMedia(media), true; }},
         {"media", [](const MediaList& l) { return Empty(l.media()); }},
         {"isReadOnly", [](const MediaList& l) { return !l.isReadOnly(); }},
         {"on", [](const MediaList& l) { return Empty(l.on(MediaListEvent::ItemAdded, [] {})); }}});

    // Locked is checked by hand, and only in its moved-from state. The list handle is a temporary
    // that is gone after this statement, so the locked view outlives the handle it came from.
    MediaList::Locked live = MediaList::create(*instance).value().lock().value();
    // Holds what was moved out until the end of the test, past the list player's checks below.
    const MediaList::Locked taker = std::move(live);
    // Another name for `live`, const like the handle the table rows receive, so the calls below
    // use the const members.
    const MediaList::Locked& moved = live;
    // The reading calls give neutral values: a count of 0, and nothing from at() or indexOf(),
    // even for index 0 and a live media.
    EXPECT_EQ(moved.count(), 0);
    EXPECT_FALSE(moved.at(0));
    EXPECT_FALSE(moved.indexOf(media));
    // The changing calls report EmptyHandle instead. As `media` is live, the error speaks of the
    // emptied view.
    EXPECT_TRUE(Empty(moved.add(media)));
    EXPECT_TRUE(Empty(moved.insert(media, 0)));
    EXPECT_TRUE(Empty(moved.remove(0)));

    // Live, so that a refusal in the setMediaList row comes from the list player and not from its
    // argument.
    const MediaList list = MediaList::create(*instance).value();
    // mediaPlayer answers with a handle that is itself empty, hence the look at native(), while
    // mediaList answers with nothing at all. The label "play media" tells that overload from plain
    // "play" in a failure message.
    ExpectEmptyBothWays<MediaListPlayer>(
        [&] { return MediaListPlayer::create(*instance).value(); },
        {{"mediaPlayer", [](const MediaListPlayer& p) { return !p.mediaPlayer().native(); }},
         {"setMediaList", [&](const MediaListPlayer& p) { return Empty(p.setMediaList(list)); }},
         {"mediaList", [](const MediaListPlayer& p) { return !p.mediaList(); }},
         {"setMode", [](const MediaListPlayer& p) { return Empty(p.setMode(PlaybackMode::Loop)); }},
         {"play", [](const MediaListPlayer& p) { return Empty(p.play()); }},
         {"playAt", [](const MediaListPlayer& p) { return Empty(p.playAt(0)); }},
         {"play media", [&](const MediaListPlayer& p) { return Empty(p.play(media)); }},
         {"pause", [](const MediaListPlayer& p) { return p.pause(), true; }},
         {"setPause", [](const MediaListPlayer& p) { return Empty(p.setPause(true)); }},
         {"stop", [](const MediaListPlayer& p) { return Empty(p.stop()); }},
         {"next", [](const MediaListPlayer& p) { return Empty(p.next()); }},
         {"previous", [](const MediaListPlayer& p) { return Empty(p.previous()); }},
         {"isPlaying", [](const MediaListPlayer& p) { return !p.isPlaying(); }},
         {"state",
          [](const MediaListPlayer& p) { return p.state() == PlayerState::NothingSpecial; }},
         {"on",
          [](const MediaListPlayer& p) { return Empty(p.on(ListPlayerEvent::Played, [] {})); }}});
}

TEST_F(EmptyHandles, EqualizerDiscoverersAndRenderers) {
    // Live on purpose: in the rows and checks below that use it, the empty side is the argument,
    // the reverse of the setEqualizer row in the MediaPlayer test.
    const MediaPlayer player = Player();
    // NaN marks the missing value, since 0 is a valid gain. It needs std::isnan, because NaN
    // compares unequal even to itself and an == row would always fail.
    ExpectEmptyBothWays<Equalizer>(
        [] { return Equalizer::create().value(); },
        {{"preamp", [](const Equalizer& e) { return std::isnan(e.preamp()); }},
         {"setPreamp", [](const Equalizer& e) { return Empty(e.setPreamp(1)); }},
         {"amplification", [](const Equalizer& e) { return std::isnan(e.amplification(0)); }},
         {"setAmplification", [](const Equalizer& e) { return Empty(e.setAmplification(0, 1)); }},
         {"MediaPlayer::setEqualizer",
          [&](const Equalizer& e) { return Empty(player.setEqualizer(e)); }}});
    // The default-constructed pass needs no service; the moved-from pass needs a live discoverer,
    // so the engine must offer at least one service in the Lan category.
    ExpectEmptyBothWays<MediaDiscoverer>(
        [&] {
            // Kept in a local so that the name read from it on the next line is still alive during
            // create().
            const auto services = MediaDiscoverer::services(*instance, DiscovererCategory::Lan);
            return MediaDiscoverer::create(*instance, services.value().at(0).name).value();
        },
        {{"start", [](const MediaDiscoverer& d) { return Empty(d.start()); }},
         {"stop", [](const MediaDiscoverer& d) { return Empty(d.stop()); }},
         {"isRunning", [](const MediaDiscoverer& d) { return !d.isRunning(); }},
         {"mediaList", [](const MediaDiscoverer& d) { return !d.mediaList().native(); }}});
    ExpectEmptyBothWays<RendererDiscoverer>(
        [&] {
            // `const auto` takes the list by value; a reference into the temporary result would
            // dangle once this statement ends.
            const auto services = RendererDiscoverer::services(*instance).value();
            return RendererDiscoverer::create(*instance, services.at(0).name).value();
        },
        {{"native", [](const RendererDiscoverer& d) { return d.native() == nullptr; }},
         {"start", [](const RendererDiscoverer& d) { return Empty(d.start()); }},
         {"stop", [](const RendererDiscoverer& d) { return Empty(d.stop()); }},
         {"on", [](const RendererDiscoverer& d) {
              // This callback receives the renderer concerned, unlike the parameterless ones in
              // the other `on` rows.
              return Empty(d.on(RendererEvent::ItemAdded, [](const Renderer&) {}));
          }}});
    // Only the default-constructed kind is checked for Renderer.
    const Renderer none;
    EXPECT_TRUE(none.name().empty() && none.type().empty() && none.iconUri().empty());
    EXPECT_FALSE(none.canAudio() || none.canVideo());
    // Here the player is live and the renderer empty. The setRenderer row in the MediaPlayer test
    // has both empty, so only this line shows that the argument is checked too.
    EXPECT_TRUE(Empty(player.setRenderer(none)));
}

// The move-only resources: empty ones end without reaching the engine, and
// so do the ones moved from.
TEST_F(EmptyHandles, ResourcesEndWithNothing) {
    // Declared outside the block, so it outlives the sink and the subscription made from it, and
    // can still be used with the queue at the end.
    const MediaPlayer player = Player();
    {
        // The block's closing brace is part of the test: locals are destroyed in reverse order, so
        // each taker ends its resource first and the moved-from object is destroyed after it. If
        // that one still held the resource, it would be ended twice.
        VideoSink video = VideoSink::frames(player, "RV32", [](const VideoFrame&) {}).value();
        VideoSink taker = std::move(video);
        // Never installed; what is exercised is its destructor.
        AudioSink audio;
        LogSink log = LogSink::install(*instance, [](const LogMessage&) {}).value();
        LogSink logTaker = std::move(log);
        EXPECT_FALSE(log.installed());
        // Unlike the calls in the tables, removing a sink that holds nothing counts as success,
        // not as an EmptyHandle error.
        EXPECT_TRUE(log.remove());
        Subscription subscription = player.on(PlayerEvent::Playing, [] {}).value();
        Subscription subscriptionTaker = std::move(subscription);
        EXPECT_FALSE(subscription.attached());
        // An explicit detach on the emptied subscription, followed by its destructor at the end of
        // the block: ending it more than once has to be harmless.
        subscription.detach();
        DialogHandler dialogs;
    }
    EventQueue queue(4);
    // After the move the old queue must still answer: poll() gives nothing, and both counters read
    // 0.
    EventQueue taker = std::move(queue);
    EXPECT_FALSE(queue.poll());
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(queue.dropped(), 0u);
    // The player is live, so this EmptyHandle comes from the emptied queue: subscribing must
    // refuse it and not attach to a queue that can take no events.
    EXPECT_TRUE(Empty(player.on(PlayerEvent::Playing, queue)));
}

}  // namespace
}  // namespace corvane
