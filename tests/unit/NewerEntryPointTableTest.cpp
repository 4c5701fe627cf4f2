// The second table against the fake platform: its rows, which of them an
// engine's version reaches, what a missing export or a failed load leaves,
// and its reset.
#include "FakePlatform.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace corvane::test {
namespace {

ProcAddress NewerSlot(std::size_t index) {
    ProcAddress address = nullptr;
    std::size_t row = 0;
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) \
    if (row++ == index) address = reinterpret_cast<ProcAddress>(NewerEntryPoints.name);
#include <corvane/NewerEntryPoints.def>
#undef CORVANE_ENTRY
    return address;
}

class NewerEntryPointTableTest : public BindingTest {
protected:
    // Loads C:\vlc\libvlc.dll reporting `version`; it exports every row of
    // both tables except those in `missing`.
    void Load(const std::string& version, const std::set<std::string>& missing = {}) {
        platform.AddStandardInstallation();
        FakePlatform::Module& engine = platform.AddEngine("C:\\vlc\\libvlc.dll", missing);
        for (std::size_t i = 0; i < NewerEntryPointCount(); ++i)
            if (missing.count(NewerEntryPointName(i)) == 0)
                engine.exports[NewerEntryPointName(i)] = NewerEngineExport(i);
        SetEngineVersion(version);
        LoadEngineLibrary("C:\\vlc");
    }
    // Each slot holds its own export where `found` says E, else null.
    static void ExpectSlots(const std::string& found) {
        ASSERT_EQ(found.size(), NewerEntryPointCount());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(NewerEntryPointName(i));
            EXPECT_EQ(NewerEntryPointFound(i), found[i] == 'E');
            EXPECT_EQ(NewerSlot(i), found[i] == 'E' ? NewerEngineExport(i) : nullptr);
        }
    }
};

TEST_F(NewerEntryPointTableTest, RowsAreNamedVersionedAndNotInTheFirstTable) {
    for (std::size_t i = 0; i < NewerEntryPointCount(); ++i) {
        const std::string name = NewerEntryPointName(i);
        const std::string version = NewerEntryPointVersion(i);
        SCOPED_TRACE(name);
        EXPECT_EQ(NewerEntryPointIndex(name.c_str()), i);  // names are unique
        EXPECT_EQ(EntryPointIndex(name.c_str()), EntryPointCount()) << "in the first table";
        EXPECT_TRUE(version == "2.2.0" || version == "3.0.0") << version;
        if (i > 0) {
            EXPECT_GE(PackedVersion(version), PackedVersion(NewerEntryPointVersion(i - 1)));
        }
    }
    EXPECT_STREQ(NewerEntryPointName(NewerEntryPointIndex("libvlc_media_parse_with_options")),
                 "libvlc_media_parse_with_options");
    EXPECT_STREQ(NewerEntryPointVersion(NewerEntryPointIndex("libvlc_audio_equalizer_new")),
                 "2.2.0");
    EXPECT_STREQ(NewerEntryPointVersion(NewerEntryPointIndex("libvlc_dialog_set_callbacks")),
                 "3.0.0");

    // Past the last row, and names it does not list.
    const std::size_t past = NewerEntryPointCount();
    EXPECT_EQ(NewerEntryPointName(past), nullptr);
    EXPECT_EQ(NewerEntryPointVersion(past), nullptr);
    EXPECT_FALSE(NewerEntryPointFound(past));
    for (const char* unknown :
         {static_cast<const char*>(nullptr), "", "libvlc_new",
          "libvlc_media_player_set_android_context", "libvlc_playlist_play", "LIBVLC_CLOCK"})
        EXPECT_EQ(NewerEntryPointIndex(unknown), past) << (unknown ? unknown : "null");
}

TEST_F(NewerEntryPointTableTest, EachEngineGetsTheRowsItsVersionReaches) {
    // One below and at each threshold, and versions between them.
    for (const char* version : {"1.0.0", "2.1.0", "2.1.255", "2.2.0", "2.2.8", "2.255.255", "3.0.0",
                                "3.0.24", "255.255.255"}) {
        SCOPED_TRACE(version);
        StartFresh();
        Load(version);
        EXPECT_EQ(EngineLastError, "");
        ExpectSlots(NewerReaching(PackedVersion(version)));
        ExpectErrorIffNullSlot();  // the first table is whole
        EXPECT_TRUE(platform.CallsStartingWith("ShowErrorBox").empty());
    }
}

TEST_F(NewerEntryPointTableTest, AMissingExportIsNullAndNoFailure) {
    Load("3.0.24", {"libvlc_audio_equalizer_new", "libvlc_renderer_discoverer_list_release"});
    EXPECT_EQ(EngineLastError, "");
    std::string found = NewerReaching(PackedVersion("3.0.24"), "libvlc_audio_equalizer_new");
    found.at(NewerEntryPointIndex("libvlc_renderer_discoverer_list_release")) = 'N';
    ExpectSlots(found);
    ExpectErrorIffNullSlot();
    EXPECT_TRUE(platform.CallsStartingWith("ShowErrorBox").empty());
}

TEST_F(NewerEntryPointTableTest, AFailedLoadLeavesThemAllNull) {
    const std::string none(NewerEntryPointCount(), 'N');
    // An entry point of the first table missing, then a version refused.
    Load("3.0.24", {"libvlc_media_new_path"});
    EXPECT_EQ(EngineLastError, "Procedure \"libvlc_media_new_path\" not found!");
    ExpectSlots(none);

    StartFresh();
    Load("0.9.10");
    EXPECT_EQ(EngineLastError,
              "Current libvlc version: 0.9.10, minimum supported version is 1.0.0");
    ExpectSlots(none);

    // No library at all.
    StartFresh();
    LoadEngineLibrary("C:\\nowhere");
    EXPECT_EQ(EngineHandle, nullptr);
    ExpectSlots(none);
}

TEST_F(NewerEntryPointTableTest, ResetEmptiesThemWithTheFirstTable) {
    Load("3.0.24");
    ASSERT_EQ(EngineLastError, "");
    ResetEntryPoints(false);  // an engine is loaded: nothing changes
    ExpectSlots(NewerReaching(PackedVersion("3.0.24")));
    ResetEntryPoints(true);
    ExpectSlots(std::string(NewerEntryPointCount(), 'N'));
}

}  // namespace
}  // namespace corvane::test
