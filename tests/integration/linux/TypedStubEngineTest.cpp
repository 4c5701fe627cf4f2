// The typed layer over the stub engines, its handles beyond one player
// (lists, equalizer, log, discovery, renderers, dialogs, video callbacks)
// included: a call that the loaded engine cannot serve answers "needs a newer engine" with the
// right entry point and version, and never reaches the table's stand-in box.
//
// A loaded engine stays loaded: each case is a process of its own (ctest).
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace corvane {
namespace {

const std::string Root = CORVANE_STUB_ENGINE_ROOT;

// What a typed call answered: the error it gave, or nothing for success.
using Call = std::function<Result<void>(const Instance&)>;

template <class T>
Result<void> Outcome(const Result<T>& result) {
    if (result) return {};
    return Unexpected{result.error()};
}

// The stub makes a player only from a media, and only from 1.1.0 on (when
// media can be made): below, its calls go to a player adopted from the table.
MediaPlayer StubPlayer(const Instance& instance) {
    static char player;
    return MediaPlayer::adopt(reinterpret_cast<libvlc_media_player_t*>(&player), instance);
}

// Below 1.1.0 the stub makes no media either.
libvlc_media_t* StubMedia() {
    static char media;
    return reinterpret_cast<libvlc_media_t*>(&media);
}

struct TypedCase {
    const char* name;
    const char* engine;
    Call call;
    const char* entryPoint;  // nullptr: the call succeeds
    const char* version;
};

const TypedCase Cases[] = {
    {"MediaFromPath_V1_0_0", "v1.0.0",
     [](const Instance& i) { return Outcome(Media::fromPath(i, "/tmp/a.mp4")); },
     "libvlc_media_new_path", "1.1.0"},
    {"MediaFromPath_V1_1_0", "v1.1.0",
     [](const Instance& i) { return Outcome(Media::fromPath(i, "/tmp/a.mp4")); }, nullptr, ""},
    {"MediaFromLocation_V1_0_0", "v1.0.0",
     [](const Instance& i) { return Outcome(Media::fromLocation(i, "file:///tmp/a.mp4")); },
     "libvlc_media_new_location", "1.1.0"},
    {"KeyInput_V1_0_0", "v1.0.0",
     [](const Instance& i) { return StubPlayer(i).setKeyInput(false); },
     "libvlc_video_set_key_input", "1.1.0"},
    {"Deinterlace_V1_0_0", "v1.0.0",
     [](const Instance& i) { return StubPlayer(i).setDeinterlace("blend"); },
     "libvlc_video_set_deinterlace", "1.1.0"},
    {"Events_V1_0_0", "v1.0.0",
     [](const Instance& i) { return Outcome(StubPlayer(i).on(PlayerEvent::EndReached, [] {})); },
     "libvlc_event_attach", "1.1.0"},
    {"Events_V1_1_0", "v1.1.0",
     [](const Instance& i) { return Outcome(StubPlayer(i).on(PlayerEvent::EndReached, [] {})); },
     nullptr, ""},
    {"SetPause_V1_1_0", "v1.1.0", [](const Instance& i) { return StubPlayer(i).setPause(true); },
     "libvlc_media_player_set_pause", "1.1.1"},
    {"SetPause_V1_1_1", "v1.1.1", [](const Instance& i) { return StubPlayer(i).setPause(true); },
     nullptr, ""},
    {"UserAgent_V1_1_0", "v1.1.0",
     [](const Instance& i) { return i.setUserAgent("Corvane", "Corvane/0.1"); },
     "libvlc_set_user_agent", "1.1.1"},
    {"AudioDevices_V2_0_5", "v2.0.5",
     [](const Instance& i) { return Outcome(i.audioDevices("alsa")); },
     "libvlc_audio_output_device_list_get", "2.1.0"},
    {"AudioDevices_V2_1_0", "v2.1.0",
     [](const Instance& i) { return Outcome(i.audioDevices("alsa")); }, nullptr, ""},
    // A 2.1 engine lists tracks, without the codecs' descriptions (3.0.0).
    {"Tracks_V2_0_5", "v2.0.5",
     [](const Instance& i) { return Outcome(Media::fromPath(i, "/tmp/a.mp4")->tracks()); },
     "libvlc_media_tracks_get", "2.1.0"},
    {"Tracks_V2_1_0", "v2.1.0",
     [](const Instance& i) { return Outcome(Media::fromPath(i, "/tmp/a.mp4")->tracks()); }, nullptr,
     ""},
    {"Stats_V1_0_0", "v1.0.0",
     [](const Instance& i) { return Outcome(Media::adopt(StubMedia(), i).stats()); },
     "libvlc_media_get_stats", "1.1.0"},
    // The newer entry points: served where the engine's slot is not null.
    {"PlayerAudioDevices_V2_1_0", "v2.1.0",
     [](const Instance& i) { return Outcome(StubPlayer(i).audioDevices()); },
     "libvlc_audio_output_device_enum", "2.2.0"},
    {"PlayerAudioDevices_V2_2_0", "v2.2.0",
     [](const Instance& i) { return Outcome(StubPlayer(i).audioDevices()); }, nullptr, ""},
    {"ParseWithOptions_V2_2_0", "v2.2.0",
     [](const Instance& i) { return Media::fromPath(i, "/tmp/a.mp4")->parse(); },
     "libvlc_media_parse_with_options", "3.0.0"},
    {"ParseWithOptions_V3_0_21", "v3.0.21",
     [](const Instance& i) { return Media::fromPath(i, "/tmp/a.mp4")->parse(); }, nullptr, ""},
    {"MediaFromCallbacks_V2_2_0", "v2.2.0",
     [](const Instance& i) { return Outcome(Media::fromCallbacks(i, nullptr)); },
     "libvlc_media_new_callbacks", "3.0.0"},
    {"MediaType_V2_1_0", "v2.1.0",
     [](const Instance& i) { return Outcome(Media::fromPath(i, "/tmp/a.mp4")->type()); },
     "libvlc_media_get_type", "3.0.0"},
    {"Role_V2_2_0", "v2.2.0", [](const Instance& i) { return StubPlayer(i).setRole(Role::Music); },
     "libvlc_media_player_set_role", "3.0.0"},
    {"Titles_V2_1_0", "v2.1.0",
     [](const Instance& i) { return Outcome(StubPlayer(i).titleDescriptions()); },
     "libvlc_media_player_get_full_title_descriptions", "3.0.0"},
    // The handles beyond one player.
    {"EqualizerPresets_V2_1_0", "v2.1.0",
     [](const Instance&) { return Outcome(Equalizer::presets()); },
     "libvlc_audio_equalizer_get_preset_count", "2.2.0"},
    {"EqualizerBands_V2_1_0", "v2.1.0",
     [](const Instance&) { return Outcome(Equalizer::bandFrequencies()); },
     "libvlc_audio_equalizer_get_band_count", "2.2.0"},
    {"EqualizerCreate_V2_1_0", "v2.1.0",
     [](const Instance&) { return Outcome(Equalizer::create()); }, "libvlc_audio_equalizer_new",
     "2.2.0"},
    {"EqualizerPreset_V2_1_0", "v2.1.0",
     [](const Instance&) { return Outcome(Equalizer::fromPreset(1)); },
     "libvlc_audio_equalizer_new_from_preset", "2.2.0"},
    {"EqualizerClear_V2_1_0", "v2.1.0",
     [](const Instance& i) { return StubPlayer(i).clearEqualizer(); },
     "libvlc_media_player_set_equalizer", "2.2.0"},
    // An engine of the right version without libvlc_audio_equalizer_new:
    // what does not call it is served.
    {"EqualizerPresets_NoEqualizerNew", "no-equalizer-new",
     [](const Instance&) { return Outcome(Equalizer::presets()); }, nullptr, ""},
    {"EqualizerBands_NoEqualizerNew", "no-equalizer-new",
     [](const Instance&) { return Outcome(Equalizer::bandFrequencies()); }, nullptr, ""},
    {"LogSink_V2_0_5", "v2.0.5",
     [](const Instance& i) { return Outcome(LogSink::install(i, [](const LogMessage&) {})); },
     "libvlc_log_set", "2.1.0"},
    {"VideoSink_V1_1_1", "v1.1.1",
     [](const Instance& i) {
         return Outcome(VideoSink::frames(StubPlayer(i), "RV32", [](const VideoFrame&) {}));
     },
     "libvlc_video_set_format_callbacks", "2.0.0"},
    {"AudioSink_V1_2_1", "v1.2.1",
     [](const Instance& i) { return Outcome(AudioSink::install(StubPlayer(i), {})); },
     "libvlc_audio_set_format_callbacks", "2.0.0"},
    {"MediaDiscoverer_V2_2_0", "v2.2.0",
     [](const Instance& i) {
         return Outcome(MediaDiscoverer::services(i, DiscovererCategory::Lan));
     },
     "libvlc_media_discoverer_list_get", "3.0.0"},
    {"MediaDiscovererCreate_V2_2_0", "v2.2.0",
     [](const Instance& i) { return Outcome(MediaDiscoverer::create(i, "upnp")); },
     "libvlc_media_discoverer_new", "3.0.0"},
    {"RendererDiscoverer_V2_2_0", "v2.2.0",
     [](const Instance& i) { return Outcome(RendererDiscoverer::create(i, "microdns")); },
     "libvlc_renderer_discoverer_new", "3.0.0"},
    {"RendererServices_V2_2_0", "v2.2.0",
     [](const Instance& i) { return Outcome(RendererDiscoverer::services(i)); },
     "libvlc_renderer_discoverer_list_get", "3.0.0"},
    {"RendererClear_V2_1_0", "v2.1.0",
     [](const Instance& i) { return StubPlayer(i).clearRenderer(); },
     "libvlc_media_player_set_renderer", "3.0.0"},
    {"DialogHandler_V2_2_0", "v2.2.0",
     [](const Instance& i) { return Outcome(DialogHandler::install(i, {})); },
     "libvlc_dialog_set_callbacks", "3.0.0"},
};

void PrintTo(const TypedCase& typed, std::ostream* out) { *out << typed.name; }

class TypedCall : public testing::TestWithParam<TypedCase> {};

// Below 1.1.0 Instance::create refuses (TypedInstance below); each call's own
// gate still guards an instance adopted from the table.
Result<Instance> StubInstance() {
    if (EngineVersion < 0x010100) return Instance::adopt(EntryPoints.libvlc_new(0, nullptr));
    return Instance::create({"--no-video-title-show"});
}

TEST_P(TypedCall, AnswersWithoutTheBox) {
    int boxes = 0;
    SetMessagePresenter([&](const std::string&, const std::string&) { ++boxes; });
    LoadEngineLibrary(Root + "/" + GetParam().engine);
    ASSERT_EQ(EngineLastError, "");
    Result<Instance> instance = StubInstance();
    ASSERT_TRUE(instance) << instance.error().text();

    const Result<void> result = GetParam().call(*instance);
    if (GetParam().entryPoint == nullptr) {
        EXPECT_TRUE(result) << result.error().text();
    } else {
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, ErrorCode::NeedsNewerEngine);
        EXPECT_EQ(result.error().entryPoint, GetParam().entryPoint);
        EXPECT_EQ(result.error().versionNeeded, GetParam().version);
        EXPECT_EQ(result.error().text(), std::string("needs a newer engine: ") +
                                             GetParam().entryPoint + " needs libVLC " +
                                             GetParam().version);
    }
    EXPECT_EQ(boxes, 0);
    SetMessagePresenter({});
}

INSTANTIATE_TEST_SUITE_P(Engines, TypedCall, testing::ValuesIn(Cases),
                         [](const auto& test) { return std::string(test.param.name); });

// Without a usable engine nothing starts, and the loader's reason comes along.
TEST(TypedInstance, NeedsALoadedEngine) {
    const Result<Instance> none = Instance::create();
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().code, ErrorCode::EngineNotLoaded);
    EXPECT_EQ(none.error().text(), "the engine is not loaded: libvlc_new");
}

TEST(TypedInstance, RefusedEngineSaysWhy) {
    LoadEngineLibrary(Root + "/v0.9.10");
    const Result<Instance> refused = Instance::create();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::EngineNotLoaded);
    EXPECT_EQ(refused.error().engineMessage,
              "Current libvlc version: 0.9.10, minimum supported version is 1.0.0");
}

// The typed layer calls 1.1.0's signatures: a 1.0.x engine, which the table
// serves, starts no Instance.
TEST(TypedInstance, NeedsOnePointOne) {
    LoadEngineLibrary(Root + "/v1.0.0");
    ASSERT_EQ(EngineLastError, "");
    const Result<Instance> old = Instance::create();
    ASSERT_FALSE(old);
    EXPECT_EQ(old.error().code, ErrorCode::NeedsNewerEngine);
    EXPECT_EQ(old.error().text(), "needs a newer engine: libvlc_new needs libVLC 1.1.0");
}

// An engine new enough that lacks an export says so, and no newer engine is
// asked for; each call names the entry point it needs itself.
TEST(TypedInstance, MissingExportIsSaidAsSuch) {
    int boxes = 0;
    SetMessagePresenter([&](const std::string&, const std::string&) { ++boxes; });
    LoadEngineLibrary(Root + "/no-equalizer-new");
    ASSERT_EQ(EngineLastError, "");
    const Result<Equalizer> flat = Equalizer::create();
    ASSERT_FALSE(flat);
    EXPECT_EQ(flat.error().code, ErrorCode::EntryPointMissing);
    EXPECT_EQ(flat.error().entryPoint, "libvlc_audio_equalizer_new");
    EXPECT_EQ(
        flat.error().text(),
        "the engine lacks an entry point: libVLC 3.0.21 here lacks libvlc_audio_equalizer_new");
    EXPECT_EQ(boxes, 0);
    SetMessagePresenter({});
}

// The stub's player fails to start on nothing: the engine's failure, with
// libvlc_errmsg's (empty) answer, and Result::value() throws it.
TEST(TypedInstance, EngineFailureThrowsFromValue) {
    LoadEngineLibrary(Root + "/v2.1.0");
    Result<Instance> instance = Instance::create();
    ASSERT_TRUE(instance);
    const Result<MediaPlayer> player = MediaPlayer::create(*instance);
    ASSERT_FALSE(player);
    EXPECT_EQ(player.error().code, ErrorCode::EngineFailed);
    EXPECT_EQ(player.error().text(), "the engine failed: libvlc_media_player_new");
    EXPECT_THROW(player.value(), EngineError);
}

}  // namespace
}  // namespace corvane
