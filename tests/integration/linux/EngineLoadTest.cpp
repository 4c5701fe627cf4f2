// Loading the stub engines through the real dlopen and the POSIX platform.
//
// A loaded engine is never replaced within a process, so every case needs a
// process of its own. ctest gives it one (each case is a test of its own); by
// hand, run one case at a time with --gtest_filter.
#include "EntryPointLookup.h"
#include "UnusualDirectories.h"

#include <corvane/CorvaneUnit.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace corvane {
namespace {

const std::string Root = CORVANE_STUB_ENGINE_ROOT;
const std::string Fixtures = CORVANE_REGISTRY_FIXTURES;

std::string NotFound(int error) {
    return "Library not found libvlc.so, GetLastError() = " + std::to_string(error);
}
std::string MissingEntry(const std::string& name) {
    return "Procedure \"" + name + "\" not found!";
}
std::string TooOld(const std::string& version) {
    return "Current libvlc version: " + version + ", minimum supported version is 1.0.0";
}

// The binding state and table that one load should leave.
struct Outcome {
    std::string directory;
    std::string fileName;
    bool loaded = false;
    std::string versionText;
    std::int32_t version = 0;
    std::string lastError;
    std::string missing;  // the entry point the engine lacks, if any
};

Outcome Accepted(const std::string& engine, const std::string& text, std::int32_t version) {
    return {Root + "/" + engine, "libvlc.so", true, text, version, "", ""};
}
Outcome Refused(const std::string& engine, const std::string& text, const std::string& components,
                std::int32_t version) {
    return {Root + "/" + engine, "libvlc.so", true, text, version, TooOld(components), ""};
}
Outcome Lacking(const std::string& engine, const std::string& entry) {
    return {Root + "/" + engine, "libvlc.so", true, "2.1.0", 0x020100, MissingEntry(entry), entry};
}
Outcome NotLoaded(const std::string& directory, const std::string& fileName, int error) {
    return {directory, fileName, false, "", 0, NotFound(error), ""};
}

const char* StateName(SlotState state) {
    switch (state) {
        case SlotState::Null: return "Null";
        case SlotState::Engine: return "Engine";
        case SlotState::Fallback: return "Fallback";
    }
    return "?";
}

// What each row holds: resolution runs in row order and ends at the first
// group the engine is too old for or at the first missing entry point; the
// rows after the end keep what the reset put there.
std::vector<SlotState> ExpectedSlots(const Outcome& outcome) {
    std::vector<SlotState> slots(EntryPointCount(), SlotState::Null);
    if (!outcome.loaded) return slots;
    bool ended = outcome.missing == "libvlc_get_version" || outcome.version < 0x010000;
    slots[0] = outcome.missing == "libvlc_get_version" ? SlotState::Null : SlotState::Engine;
    for (std::size_t row = 1; row < slots.size(); ++row) {
        const std::string group = EntryPointVersion(row);
        const auto threshold = static_cast<std::int32_t>(test::PackedVersion(group));
        if (!ended && threshold > outcome.version) ended = true;
        if (!ended && outcome.missing == EntryPointName(row)) {
            slots[row] = SlotState::Null;
            ended = true;
            continue;
        }
        slots[row] = !ended          ? SlotState::Engine
                     : group.empty() ? SlotState::Null
                                     : SlotState::Fallback;
    }
    return slots;
}

void ExpectOutcome(const Outcome& outcome) {
    EXPECT_EQ(EngineLastError, outcome.lastError);
    EXPECT_EQ(EngineDirectory, outcome.directory);
    EXPECT_EQ(EngineFileName, outcome.fileName);
    EXPECT_EQ(EngineHandle != nullptr, outcome.loaded);
    EXPECT_EQ(EngineVersionText, outcome.versionText);
    EXPECT_EQ(EngineVersion, outcome.version);
    ASSERT_EQ(EntryPointCount(), 246u);
    const auto expected = ExpectedSlots(outcome);
    std::string wrong;
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const SlotState actual = EntryPointState(row);
        if (actual != expected[row]) {
            wrong += std::string(EntryPointName(row)) + ": " + StateName(actual) + ", expected " +
                     StateName(expected[row]) + "\n";
        }
    }
    EXPECT_EQ(wrong, "");
}

class FreshProcess : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(EngineHandle, nullptr)
            << "an engine is loaded already: run each case in a process of its own";
    }
};

// --- one load from a directory -------------------------------------------------

struct LoadCase {
    const char* name;
    std::string directory;
    Outcome outcome;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class LoadFromDirectory : public FreshProcess, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFromDirectory, LeavesStateAndTable) {
    LoadEngineLibrary(GetParam().directory);
    ExpectOutcome(GetParam().outcome);
}

const LoadCase LoadCases[] = {
    // Each version group boundary, from both sides.
    {"V1_0_0", Root + "/v1.0.0", Accepted("v1.0.0", "1.0.0", 0x010000)},
    {"V1_1_0", Root + "/v1.1.0", Accepted("v1.1.0", "1.1.0", 0x010100)},
    {"V1_1_1", Root + "/v1.1.1", Accepted("v1.1.1", "1.1.1", 0x010101)},
    {"V1_1_4", Root + "/v1.1.4", Accepted("v1.1.4", "1.1.4", 0x010104)},
    {"V1_1_5", Root + "/v1.1.5", Accepted("v1.1.5", "1.1.5", 0x010105)},
    {"V1_2_1", Root + "/v1.2.1", Accepted("v1.2.1", "1.2.1", 0x010201)},
    {"V2_0_0", Root + "/v2.0.0", Accepted("v2.0.0", "2.0.0", 0x020000)},
    {"V2_0_5", Root + "/v2.0.5", Accepted("v2.0.5", "2.0.5 Twoflower", 0x020005)},
    {"V2_1_0", Root + "/v2.1.0", Accepted("v2.1.0", "2.1.0", 0x020100)},
    {"V3_0_21", Root + "/v3.0.21", Accepted("v3.0.21", "3.0.21 Vetinari", 0x030015)},
    // Refused by the version check.
    {"BelowOneZero", Root + "/v0.9.10", Refused("v0.9.10", "0.9.10", "0.9.10", 0x00090a)},
    {"UnparsableVersion", Root + "/unparsable-version",
     Refused("unparsable-version", "Vetinari", "0.0.0", 0)},
    {"NullVersion", Root + "/null-version", Refused("null-version", "", "0.0.0", 0)},
    // One export missing.
    {"NoGetVersion",
     Root + "/no-get-version",
     {Root + "/no-get-version", "libvlc.so", true, "", 0, MissingEntry("libvlc_get_version"),
      "libvlc_get_version"}},
    {"NoUngatedEntry", Root + "/no-audio-set-volume",
     Lacking("no-audio-set-volume", "libvlc_audio_set_volume")},
    {"NoGatedEntry", Root + "/no-media-new-path",
     Lacking("no-media-new-path", "libvlc_media_new_path")},
    {"NoLogSetFile", Root + "/no-log-set-file", Lacking("no-log-set-file", "libvlc_log_set_file")},
    // Directory forms and file choice.
    {"SonameOnly",
     Root + "/soname-only",
     {Root + "/soname-only", "libvlc.so.5", true, "2.1.0", 0x020100, "", ""}},
    {"TrailingSeparators", Root + "/v2.1.0///", Accepted("v2.1.0", "2.1.0", 0x020100)},
    {"NotALibrary", Root + "/not-a-library",
     NotLoaded(Root + "/not-a-library", "libvlc.so", ENOEXEC)},
    {"MissingDirectory", Root + "/no-such-directory",
     NotLoaded(Root + "/no-such-directory", "", ENOENT)},
    {"EmptyDirectory", "", NotLoaded("", "", ENOENT)},
};

INSTANTIATE_TEST_SUITE_P(Engines, LoadFromDirectory, testing::ValuesIn(LoadCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A relative directory is relative to the caller's current directory, which
// the load leaves as it found it.
using RelativeDirectory = FreshProcess;

TEST_F(RelativeDirectory, LoadsFromBelowTheCurrentDirectory) {
    // Not changed back: ctest runs this case in a process of its own.
    ASSERT_EQ(chdir(Root.c_str()), 0);
    LoadEngineLibrary("v2.1.0");
    EXPECT_EQ(EngineLastError, "");
    EXPECT_EQ(EngineDirectory, "v2.1.0");
    EXPECT_EQ(EngineFileName, "libvlc.so");
    EXPECT_EQ(EngineVersion, 0x020100);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Root));
}

// Where the caller's current directory has no usable path, the load still
// comes back to it: one that has been removed, and one deeper than PATH_MAX,
// from which a relative directory (a link in it) names the engine.
using CallerDirectory = FreshProcess;

TEST_F(CallerDirectory, RemovedIsCurrentAgainAfterTheLoad) {
    test::EnterRemovedDirectory();
    const test::DirectoryIdentity before = test::CurrentDirectoryIdentity();
    LoadEngineLibrary(Root + "/v2.1.0");
    ExpectOutcome(Accepted("v2.1.0", "2.1.0", 0x020100));
    EXPECT_EQ(test::CurrentDirectoryIdentity(), before);
}

struct DeepCase {
    const char* name;
    std::string directory;
};

void PrintTo(const DeepCase& c, std::ostream* out) { *out << c.name; }

class DeepCallerDirectory : public FreshProcess, public testing::WithParamInterface<DeepCase> {};

TEST_P(DeepCallerDirectory, IsCurrentAgainAfterTheLoad) {
    test::DeepDirectory deep("engine", Root + "/v2.1.0");
    ASSERT_GT(deep.Depth(), 0u);
    ASSERT_EQ(fchdir(deep.Deepest()), 0);
    const test::DirectoryIdentity before = test::CurrentDirectoryIdentity();
    LoadEngineLibrary(GetParam().directory);
    const test::DirectoryIdentity after = test::CurrentDirectoryIdentity();
    ASSERT_EQ(chdir("/"), 0);  // out of the tree before it is removed
    EXPECT_EQ(after, before);
    ExpectOutcome({GetParam().directory, "libvlc.so", true, "2.1.0", 0x020100, "", ""});
}

INSTANTIATE_TEST_SUITE_P(Engine, DeepCallerDirectory,
                         testing::Values(DeepCase{"Absolute", Root + "/v2.1.0"},
                                         DeepCase{"Relative", "engine"}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- the registry road ----------------------------------------------------------

struct RegistryCase {
    const char* name;
    const char* fixture;
    Outcome outcome;
};

void PrintTo(const RegistryCase& c, std::ostream* out) { *out << c.name; }

class LoadFromRegistry : public FreshProcess, public testing::WithParamInterface<RegistryCase> {};

TEST_P(LoadFromRegistry, LeavesStateAndTable) {
    ASSERT_EQ(setenv("CORVANE_REGISTRY", (Fixtures + "/" + GetParam().fixture).c_str(), 1), 0);
    LoadEngineFromInstallation();
    ExpectOutcome(GetParam().outcome);
}

// Whatever keeps the value from being read leaves an empty directory, and
// an empty name is not found.
const RegistryCase RegistryCases[] = {
    {"InstallDir", "install-dir.reg", Accepted("v2.1.0", "2.1.0", 0x020100)},
    {"ExpandString", "expand-string.reg", NotLoaded("", "", ENOENT)},
    {"EmptyValue", "empty-value.reg", NotLoaded("", "", ENOENT)},
    {"MissingValue", "missing-value.reg", NotLoaded("", "", ENOENT)},
    {"MissingKey", "missing-key.reg", NotLoaded("", "", ENOENT)},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, LoadFromRegistry, testing::ValuesIn(RegistryCases),
                         [](const auto& test) { return std::string(test.param.name); });

// --- a second load -------------------------------------------------------------

using SecondLoad = FreshProcess;

TEST_F(SecondLoad, AfterSuccessChangesNothing) {
    LoadEngineLibrary(Root + "/v2.1.0");
    void* const handle = EngineHandle;
    LoadEngineLibrary(Root + "/v1.0.0");
    ASSERT_EQ(setenv("CORVANE_REGISTRY", (Fixtures + "/empty-value.reg").c_str(), 1), 0);
    LoadEngineFromInstallation();
    EXPECT_EQ(EngineHandle, handle);
    ExpectOutcome(Accepted("v2.1.0", "2.1.0", 0x020100));
}

TEST_F(SecondLoad, AfterRefusalChangesNothing) {
    LoadEngineLibrary(Root + "/v0.9.10");
    LoadEngineLibrary(Root + "/v2.1.0");
    ExpectOutcome(Refused("v0.9.10", "0.9.10", "0.9.10", 0x00090a));
}

TEST_F(SecondLoad, AfterLibraryNotFoundRunsAnew) {
    LoadEngineLibrary(Root + "/no-such-directory");
    ASSERT_EQ(EngineLastError, NotFound(ENOENT));
    LoadEngineLibrary(Root + "/v1.1.0");
    ExpectOutcome(Accepted("v1.1.0", "1.1.0", 0x010100));
}

// --- any export of the engine ----------------------------------------------------------

// Accepted or refused: either way the engine is loaded, and a lookup leaves
// the load's outcome as it was.
struct ExportCase {
    const char* name;
    std::string engine;
    std::string error;
};

void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.name; }

class EngineExport : public FreshProcess, public testing::WithParamInterface<ExportCase> {};

TEST_P(EngineExport, FoundOutsideTheTableWithoutAnyError) {
    EXPECT_EQ(FindEngineExport("libvlc_dialog_set_callbacks"), nullptr) << "no engine loaded";
    LoadEngineLibrary(Root + "/" + GetParam().engine);
    ASSERT_EQ(EngineLastError, GetParam().error);
    const ProcAddress dialogs = FindEngineExport("libvlc_dialog_set_callbacks");
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(dialogs), dlsym(EngineHandle, "libvlc_dialog_set_callbacks"));
    EXPECT_EQ(FindEngineExport("libvlc_no_such_function"), nullptr);
    EXPECT_EQ(EngineLastError, GetParam().error) << "a lookup is no failure of the load";
    EXPECT_EQ(EntryPointState("libvlc_dialog_set_callbacks"), SlotState::Null);
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineExport,
                         testing::Values(ExportCase{"Accepted", "v2.1.0", ""},
                                         ExportCase{"Refused", "v0.9.10", TooOld("0.9.10")}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- the second table -------------------------------------------------------------------

// Every stub exports every newer entry point, whatever version it reports.
struct NewerCase {
    const char* name;
    std::string engine;
    std::string error;
    std::string found;  // per newer row: E the engine's function, N null
};

void PrintTo(const NewerCase& c, std::ostream* out) { *out << c.name; }

class NewerEntryPointLoad : public FreshProcess, public testing::WithParamInterface<NewerCase> {};

TEST_P(NewerEntryPointLoad, FillsWhatTheVersionReachesAndTheEngineHas) {
    LoadEngineLibrary(Root + "/" + GetParam().engine);
    EXPECT_EQ(EngineLastError, GetParam().error);
    std::string found;
    for (std::size_t i = 0; i < NewerEntryPointCount(); ++i) {
        found += NewerEntryPointFound(i) ? 'E' : 'N';
        if (NewerEntryPointFound(i)) {
            EXPECT_EQ(reinterpret_cast<void*>(FindEngineExport(NewerEntryPointName(i))),
                      dlsym(EngineHandle, NewerEntryPointName(i)));
        }
    }
    EXPECT_EQ(found, GetParam().found);
    EXPECT_EQ(EngineLastError, GetParam().error) << "the second table reports nothing";
}

const std::string NoneFound(test::NewerReaching(0));

INSTANTIATE_TEST_SUITE_P(Engines, NewerEntryPointLoad,
                         testing::Values(
                             // The version decides, though every stub exports them all.
                             NewerCase{"V2_1_0", "v2.1.0", "", NoneFound},
                             NewerCase{"V2_2_0", "v2.2.0", "", test::NewerReaching(0x020200)},
                             NewerCase{"V3_0_21", "v3.0.21", "", test::NewerReaching(0x030015)},
                             // One missing: null, and no failure.
                             NewerCase{"NoEqualizerNew", "no-equalizer-new", "",
                                       test::NewerReaching(0x030015, "libvlc_audio_equalizer_new")},
                             // A failed load leaves them all null.
                             NewerCase{"FailedLoad", "v3-no-media-new-path",
                                       MissingEntry("libvlc_media_new_path"), NoneFound},
                             NewerCase{"Refused", "v0.9.10", TooOld("0.9.10"), NoneFound}),
                         [](const auto& test) { return std::string(test.param.name); });

// The first table's rows of a 2.2 engine behave exactly as without the second table.
TEST_F(NewerEntryPointLoad, LeaveTheFirstTableAsItWas) {
    LoadEngineLibrary(Root + "/v2.2.0");
    ExpectOutcome(Accepted("v2.2.0", "2.2.0", 0x020200));
}

// --- a fallback routine's box ------------------------------------------------------

using FallbackBox = FreshProcess;

TEST_F(FallbackBox, GoesToStandardErrorWithoutPresenter) {
    LoadEngineLibrary(Root + "/v1.0.0");
    ASSERT_EQ(EngineLastError, "");
    EXPECT_EXIT(
        {
            libvlc_media_t* media = EntryPoints.libvlc_media_new_path(nullptr, "/tmp/clip.mkv");
            std::exit(media == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^libvlc: libvlc_media_new_path require libvlc 1\\.1\\.0\n$");
}

TEST_F(FallbackBox, GoesToTheApplicationsPresenter) {
    LoadEngineLibrary(Root + "/v1.0.0");
    ASSERT_EQ(EngineLastError, "");
    std::string shown;
    SetMessagePresenter([&shown](const std::string& caption, const std::string& text) {
        shown += caption + "|" + text + "\n";
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(EntryPoints.libvlc_media_new_path(nullptr, "/tmp/clip.mkv"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    SetMessagePresenter({});
    EXPECT_EQ(shown, "libvlc|libvlc_media_new_path require libvlc 1.1.0\n");
}

}  // namespace
}  // namespace corvane
