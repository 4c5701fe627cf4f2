// The typed handles beyond the core on Debian's libVLC 3.0, headless (dummy
// video and audio outputs), on clips that ffmpeg made (MakeTypedClips.sh):
// equalizer, lists and the list player, the log, video into memory,
// discovery and renderers.
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Under LeakSanitizer: the engine's plugins leak a little and are unloaded
// before the leak check, which then cannot even name them.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace corvane {
namespace {

using namespace std::chrono_literals;

const std::string Clips = CORVANE_TYPED_CLIPS;

class Handles : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(setenv("CORVANE_REGISTRY", CORVANE_NO_REGISTRY, 1), 0);
        LoadEngineFromInstallation();
        ASSERT_EQ(EngineLastError, "");
        Result<Instance> started = Instance::create({"--vout=vdummy", "--aout=adummy"});
        ASSERT_TRUE(started) << started.error().text();
        instance = std::make_unique<Instance>(std::move(*started));
    }

    Media MediaOf(const std::string& clip) {
        return Media::fromPath(*instance, Clips + "/" + clip).value();
    }

    std::unique_ptr<Instance> instance;
};

// Waits up to 20 s for `done`; whether it came.
template <class Done>
bool WaitFor(Done done) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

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
        ASSERT_TRUE(equalizer.setOn(player));
    }
    ASSERT_TRUE(WaitFor([&] { return ended.load(); }));
    EXPECT_TRUE(Equalizer::clearOn(player));
}

}  // namespace
}  // namespace corvane
