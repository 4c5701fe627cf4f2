// The typed handles of lists, equalizer, log, discovery, renderers, dialogs
// and video callbacks over the stub engines: on an engine too old for them
// each answers "needs a newer engine" with its entry point and version, and
// the table's stand-in box never shows.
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

template <class T>
Result<void> Outcome(const Result<T>& result) {
    if (result) return {};
    return Unexpected{result.error()};
}

// A player adopted from the table: the stub makes one only from a media.
MediaPlayer StubPlayer(const Instance& instance) {
    static char player;
    return MediaPlayer::adopt(reinterpret_cast<libvlc_media_player_t*>(&player), instance);
}

struct HandleCase {
    const char* name;
    const char* engine;
    std::function<Result<void>(const Instance&)> call;
    const char* entryPoint;
    const char* version;
};

const HandleCase Cases[] = {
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
     [](const Instance& i) { return Equalizer::clearOn(StubPlayer(i)); },
     "libvlc_media_player_set_equalizer", "2.2.0"},
    // An engine of the right version without one of the equalizer's exports
    // makes no Equalizer at all, whichever part is asked for.
    {"EqualizerPresets_NoEqualizerNew", "no-equalizer-new",
     [](const Instance&) { return Outcome(Equalizer::presets()); }, "libvlc_audio_equalizer_new",
     "2.2.0"},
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
     "libvlc_renderer_discoverer_list_get", "3.0.0"},
    {"RendererClear_V2_1_0", "v2.1.0",
     [](const Instance& i) { return Renderer::clearOn(StubPlayer(i)); },
     "libvlc_renderer_discoverer_list_get", "3.0.0"},
    {"DialogHandler_V2_2_0", "v2.2.0",
     [](const Instance& i) { return Outcome(DialogHandler::install(i, {})); },
     "libvlc_dialog_set_callbacks", "3.0.0"},
};

void PrintTo(const HandleCase& handle, std::ostream* out) { *out << handle.name; }

class HandleCall : public testing::TestWithParam<HandleCase> {};

TEST_P(HandleCall, NeedsANewerEngineWithoutTheBox) {
    int boxes = 0;
    SetMessagePresenter([&](const std::string&, const std::string&) { ++boxes; });
    LoadEngineLibrary(Root + "/" + GetParam().engine);
    ASSERT_EQ(EngineLastError, "");
    Result<Instance> instance = Instance::create();
    ASSERT_TRUE(instance) << instance.error().text();

    const Result<void> result = GetParam().call(*instance);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, ErrorCode::NeedsNewerEngine);
    EXPECT_EQ(result.error().entryPoint, GetParam().entryPoint);
    EXPECT_EQ(result.error().versionNeeded, GetParam().version);
    EXPECT_EQ(boxes, 0);
    SetMessagePresenter({});
}

INSTANTIATE_TEST_SUITE_P(Engines, HandleCall, testing::ValuesIn(Cases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace corvane
