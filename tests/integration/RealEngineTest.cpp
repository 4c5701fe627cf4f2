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

}  // namespace
}  // namespace corvane
