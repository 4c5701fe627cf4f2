// Engine loading through the real Win32 platform: stub engines built as
// libvlc.dll files of this build's architecture (and one of the other), each
// loaded by EngineProbe in a process of its own.
#include "ChildProcess.h"
#include "EntryPointLookup.h"
#include "MessageBoxReader.h"
#include "WindowsPath.h"

#include <corvane/CorvaneUnit.h>
#include "Platform.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using corvane::test::NewerReaching;
using corvane::test::RowOf;
using State = std::map<std::string, std::string>;

std::string EngineDirectory(const std::string& name) {
    return WindowsPath(CORVANE_STUB_ENGINE_ROOT "/" + name);
}

std::string ProbeProgram() { return ProgramDirectory() + "\\EngineProbe.exe"; }

State Parse(const std::string& output) {
    State state;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) state[line.substr(0, equals)] = line.substr(equals + 1);
        start = end + 1;
    }
    return state;
}

State Finish(ChildProcess& probe) {
    std::string output;
    DWORD exitCode = 1;
    EXPECT_TRUE(probe.Finish(output, exitCode)) << "EngineProbe did not start";
    EXPECT_EQ(exitCode, 0u) << output;
    State state = Parse(output);
    // Every load, failed or not, gives the current directory back.
    EXPECT_EQ(state["directory.after"], state["directory.before"]);
    return state;
}

// currentDirectory "": the probe starts in this process's own.
State Load(const std::string& directory, const std::string& currentDirectory = "") {
    ChildProcess probe(ProbeProgram(), {directory}, currentDirectory);
    return Finish(probe);
}

// What the table holds after a complete load: the engine's functions up to
// the engine's version, the fallback routines above it.
std::string ExpectedSlots(std::uint32_t engineVersion) {
    std::string slots;
    for (std::size_t i = 0; i < corvane::EntryPointCount(); ++i) {
        const char* group = corvane::EntryPointVersion(i);
        slots += corvane::test::PackedVersion(group) <= engineVersion ? 'E' : 'F';
    }
    return slots;
}

TEST(Win32EngineLoad, ResolvesTheVersionGroupsOfEachEngine) {
    struct Case {
        const char* engine;
        const char* versionText;
        std::int32_t version;
    };
    const Case cases[] = {
        {"v1.0.0", "1.0.0", 0x010000}, {"v1.1.0", "1.1.0", 0x010100},
        {"v1.1.1", "1.1.1", 0x010101}, {"v1.1.4", "1.1.4", 0x010104},
        {"v1.1.5", "1.1.5", 0x010105}, {"v1.2.1", "1.2.1", 0x010201},
        {"v2.0.0", "2.0.0", 0x020000}, {"v2.0.5", "2.0.5 Twoflower", 0x020005},
        {"v2.1.0", "2.1.0", 0x020100}, {"v3.0.21", "3.0.21 Vetinari", 0x030015},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        const std::string directory = EngineDirectory(c.engine);
        State state = Load(directory);
        EXPECT_EQ(state["EngineLastError"], "");
        EXPECT_EQ(state["loaded"], "1");
        EXPECT_EQ(state["EngineDirectory"], directory);
        EXPECT_EQ(state["EngineFileName"], "libvlc.dll");
        EXPECT_EQ(state["EngineVersionText"], c.versionText);
        EXPECT_EQ(state["EngineVersion"], std::to_string(c.version));
        EXPECT_EQ(state["slots"], ExpectedSlots(static_cast<std::uint32_t>(c.version)));
    }
}

// The second table through GetProcAddress: what the engine's version
// reaches and the DLL exports (every stub exports them all), null after a
// failed load.
TEST(Win32EngineLoad, FillsTheSecondTable) {
    struct Case {
        const char* engine;
        std::string error;
        std::string newer;
    };
    const Case cases[] = {
        {"v2.1.0", "", NewerReaching(0)},
        {"v2.2.0", "", NewerReaching(0x020200)},
        {"v3.0.21", "", NewerReaching(0x030015)},
        {"no-equalizer-new", "", NewerReaching(0x030015, "libvlc_audio_equalizer_new")},
        {"v3-no-media-new-path", "Procedure \"libvlc_media_new_path\" not found!",
         NewerReaching(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        State state = Load(EngineDirectory(c.engine));
        EXPECT_EQ(state["EngineLastError"], c.error);
        EXPECT_EQ(state["newer"], c.newer);
    }
}

TEST(Win32EngineLoad, NamesTheFirstMissingEntryPoint) {
    const std::pair<const char*, const char*> cases[] = {
        {"no-get-version", "libvlc_get_version"},
        {"no-audio-set-volume", "libvlc_audio_set_volume"},  // ungated
        {"no-media-new-path", "libvlc_media_new_path"},      // gated, group 1.1.0
        {"no-log-set-file", "libvlc_log_set_file"},          // the very last one
    };
    for (const auto& [engine, missing] : cases) {
        SCOPED_TRACE(engine);
        State state = Load(EngineDirectory(engine));
        EXPECT_EQ(state["EngineLastError"],
                  std::string("Procedure \"") + missing + "\" not found!");
        EXPECT_EQ(state["loaded"], "1");
        const std::string slots = state["slots"];
        const std::size_t row = RowOf(missing);
        ASSERT_LT(row, slots.size());
        EXPECT_EQ(slots[row], 'N');
        // Everything before it came from the DLL itself.
        EXPECT_EQ(slots.substr(0, row), std::string(row, 'E'));
    }
}

TEST(Win32EngineLoad, ReportsWhatTheLoaderAnswers) {
    char temporary[MAX_PATH];
    GetTempPathA(sizeof temporary, temporary);
    const std::string empty = std::string(temporary) + "corvane-no-engine";
    CreateDirectoryA(empty.c_str(), nullptr);

    struct Case {
        const char* what;
        std::string directory;
        std::string fileName;
        std::string error;
    };
    const Case cases[] = {
        {"a directory without an engine", empty, "",
         "Library not found libvlc.dll, GetLastError() = 126"},
        {"a missing directory", EngineDirectory("no-such-engine"), "",
         "Library not found libvlc.dll, GetLastError() = 126"},
        {"no directory at all", "", "", "Library not found libvlc.dll, GetLastError() = 126"},
        {"only backslashes", "\\\\", "", "Library not found libvlc.dll, GetLastError() = 126"},
        // ERROR_BAD_EXE_FORMAT
        {"a text file named libvlc.dll", EngineDirectory("not-a-library"), "libvlc.dll",
         "Library not found libvlc.dll, GetLastError() = 193"},
        {"an engine of the other architecture", EngineDirectory("other-architecture"), "libvlc.dll",
         "Library not found libvlc.dll, GetLastError() = 193"},
        {"an engine older than 1.0.0", EngineDirectory("v0.9.10"), "libvlc.dll",
         "Current libvlc version: 0.9.10, minimum supported version is 1.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State state = Load(c.directory);
        EXPECT_EQ(state["EngineLastError"], c.error);
        EXPECT_EQ(state["EngineFileName"], c.fileName);
    }
}

// Relative to the caller's current directory: the binding loads the engine
// by the full path it makes before it changes into the engine directory.
TEST(Win32EngineLoad, LoadsARelativeDirectoryFromBelowTheCurrentDirectory) {
    const std::string root = WindowsPath(CORVANE_STUB_ENGINE_ROOT);
    State state = Load("v2.1.0", root);  // Finish checks that the load restores it
    EXPECT_EQ(state["directory.before"], root);
    EXPECT_EQ(state["EngineLastError"], "");
    EXPECT_EQ(state["loaded"], "1");
    EXPECT_EQ(state["EngineDirectory"], "v2.1.0");
    EXPECT_EQ(state["EngineFileName"], "libvlc.dll");
    EXPECT_EQ(state["EngineVersion"], std::to_string(0x020100));
}

// FindFirstFileA finds nothing for a path that ends in a backslash, so the
// directory test fails, no file name is chosen, and the load of the
// trimmed directory plus one backslash fails: such a directory gives no
// engine, although the engine is there.
TEST(Win32EngineLoad, ADirectoryWithTrailingBackslashesFindsNoEngine) {
    const std::string directory = EngineDirectory("v2.1.0");
    for (const char* backslashes : {"\\", "\\\\"}) {
        SCOPED_TRACE(backslashes);
        State state = Load(directory + backslashes);
        EXPECT_EQ(state["EngineDirectory"], directory);
        EXPECT_EQ(state["EngineFileName"], "");
        EXPECT_EQ(state["loaded"], "0");
        EXPECT_EQ(state["EngineLastError"], "Library not found libvlc.dll, GetLastError() = 126");
    }
}

// The directory holds libvlc.dll.5, a stub engine, and after it (in the
// order FindFirstFileA delivers) libvlc.dll.9, a text file.
TEST(Win32EngineLoad, FallsBackToTheFirstMatchOfThePattern) {
    State state = Load(EngineDirectory("soname-only"));
    EXPECT_EQ(state["EngineFileName"], "libvlc.dll.5");
    EXPECT_EQ(state["loaded"], "1");
    EXPECT_EQ(state["EngineLastError"], "");
}

// The fallback routine's box, found by its caption and answered as a user
// would; the call returns only once it has been dismissed.
TEST(Win32EngineLoad, AFallbackRoutineShowsItsBoxAndGivesNull) {
    ChildProcess probe(ProbeProgram(), {EngineDirectory("v1.0.0"), "media_new_path"});
    ASSERT_TRUE(probe.Started());
    const MessageBoxContents box = WaitForMessageBox("libvlc", 20000);
    ASSERT_NE(box.window, nullptr) << "no box captioned \"libvlc\"";
    EXPECT_EQ(box.text, "libvlc_media_new_path require libvlc 1.1.0");
    EXPECT_TRUE(box.hasIcon);
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(GetWindow(box.window, GW_OWNER), nullptr);
    PressFirstButton(box);

    State state = Finish(probe);
    EXPECT_EQ(state["EngineLastError"], "");
    EXPECT_EQ(state["media"], "null");
}

// An application's presenter stands in for MessageBoxA: no box shows, and
// the call returns its neutral result as before.
TEST(Win32EngineLoad, APresenterShowsTheBoxInsteadOfMessageBoxA) {
    ChildProcess probe(ProbeProgram(), {EngineDirectory("v1.0.0"), "presenter"});
    ASSERT_TRUE(probe.Started());
    const MessageBoxContents box = WaitForMessageBox("libvlc", 3000);
    if (box.window != nullptr) {
        ADD_FAILURE() << "MessageBoxA showed \"" << box.text << "\"";
        PressFirstButton(box);
    }

    State state = Finish(probe);
    EXPECT_EQ(state["EngineLastError"], "");
    EXPECT_EQ(state["presented"], "libvlc|libvlc_media_new_path require libvlc 1.1.0");
    EXPECT_EQ(state["media"], "null");
    EXPECT_EQ(state["previous"], "none");
    EXPECT_EQ(state["replaced"], "presenter");
}

// EngineVersionText's last step. The test runs with LC_ALL=C, for which Wine
// takes code page 1252: it holds "é" and "€", not "中", which becomes the
// code page's default character.
TEST(Win32Platform, ConvertsUtf16ToTheAnsiCodePage) {
    ASSERT_EQ(GetACP(), 1252u);
    corvane::Platform& platform = corvane::CurrentPlatform();
    EXPECT_EQ(platform.WideToAnsi(u"2.1.0 \u00E9\u20AC\u4E2D"), "2.1.0 \xE9\x80?");
    EXPECT_EQ(platform.WideToAnsi(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(platform.WideToAnsi(u""), "");
}

}  // namespace
