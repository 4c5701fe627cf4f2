// Debian's libVLC 3.0.x, found through the default registry, loaded through
// the real dlopen, and an instance created with the player's three options.
// Headless: creating an instance needs no video output.
#include <corvane/CorvaneUnit.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace corvane {
namespace {

TEST(RealEngine, LoadsFromDefaultRegistryAndCreatesInstance) {
    // No registry file: the default registry names the installed engine.
    ASSERT_EQ(setenv("CORVANE_REGISTRY", CORVANE_NO_REGISTRY, 1), 0);
    LoadEngineFromInstallation();
    ASSERT_EQ(EngineLastError, "");
    EXPECT_EQ(EngineDirectory, CORVANE_LIBVLC_DIR);
    EXPECT_EQ(EngineFileName, "libvlc.so");

    const std::string own = EntryPoints.libvlc_get_version();
    EXPECT_EQ(EngineVersionText, own);
    unsigned major = 0, minor = 0, patch = 0;
    ASSERT_EQ(std::sscanf(own.c_str(), "%u.%u.%u", &major, &minor, &patch), 3) << own;
    EXPECT_EQ(major, 3u) << own;
    EXPECT_EQ(minor, 0u) << own;
    EXPECT_EQ(EngineVersion, static_cast<std::int32_t>(major << 16 | minor << 8 | patch));

    std::string notFromEngine;
    for (std::size_t row = 0; row < EntryPointCount(); ++row) {
        if (EntryPointState(row) != SlotState::Engine)
            notFromEngine += EntryPointName(row) + std::string(" ");
    }
    EXPECT_EQ(EntryPointCount(), 246u);
    EXPECT_EQ(notFromEngine, "");
    // libVLC 3.0 has more than the table lists.
    EXPECT_NE(FindEngineExport("libvlc_dialog_set_callbacks"), nullptr);
    EXPECT_EQ(EngineLastError, "");

    const char* const options[] = {EngineDirectory.c_str(), "--no-video-title-show",
                                   "--no-video-on-top"};
    libvlc_instance_t* instance = EntryPoints.libvlc_new(3, options);
    ASSERT_NE(instance, nullptr);
    EntryPoints.libvlc_release(instance);
}

// Every entry point of the second table is in Debian's libVLC 3.0, and a few
// calls through it answer as the engine's documentation says.
TEST(RealEngine, HasEveryNewerEntryPoint) {
    ASSERT_EQ(setenv("CORVANE_REGISTRY", CORVANE_NO_REGISTRY, 1), 0);
    LoadEngineFromInstallation();
    ASSERT_EQ(EngineLastError, "");
    std::string missing;
    for (std::size_t row = 0; row < NewerEntryPointCount(); ++row) {
        if (!NewerEntryPointFound(row)) missing += NewerEntryPointName(row) + std::string(" ");
    }
    EXPECT_EQ(missing, "");

    EXPECT_EQ(NewerEntryPoints.libvlc_audio_equalizer_get_band_count(), 10u);
    EXPECT_GT(NewerEntryPoints.libvlc_clock(), 0);
    const char* codec = NewerEntryPoints.libvlc_media_get_codec_description(
        libvlc_track_audio, 'm' | 'p' << 8 | 'g' << 16 | 'a' << 24);
    ASSERT_NE(codec, nullptr);
    EXPECT_NE(std::string(codec), "");
    libvlc_equalizer_t* equalizer = NewerEntryPoints.libvlc_audio_equalizer_new_from_preset(0);
    ASSERT_NE(equalizer, nullptr);
    EXPECT_EQ(NewerEntryPoints.libvlc_audio_equalizer_set_preamp(equalizer, 6.0f), 0);
    EXPECT_FLOAT_EQ(NewerEntryPoints.libvlc_audio_equalizer_get_preamp(equalizer), 6.0f);
    NewerEntryPoints.libvlc_audio_equalizer_release(equalizer);
}

}  // namespace
}  // namespace corvane
