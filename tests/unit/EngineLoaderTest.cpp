// Against the fake platform: finding, loading and version-checking
// the engine, every step and early exit of LoadEngineLibrary.
#include "FakePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace corvane::test {
namespace {

using Calls = std::vector<std::string>;

// Indexes the fake's registry map. The expected call texts spell the same path out again, so a
// change here has to be made there as well.
const std::string Key = "Software\\VideoLAN\\VLC";

// --- ReadInstallDirectory ------------------------------------------------------

struct RegistryCase {
    const char* what;
    bool keyPresent;
    bool valuePresent;
    // Holds the type, then the raw bytes as stored, terminating zero included where there is one.
    // The optional third member is set only by the \"too large\" case.
    FakePlatform::RegistryValue value;
    std::string expected;
};

// An empty fixture that gives these tests a suite name of their own; `platform` and StartFresh
// come from BindingTest.
class ReadInstallDirectoryTest : public BindingTest {};

TEST_F(ReadInstallDirectoryTest, RegistryVariants) {
    // As long as the buffer that the query call reports further down (size=2048), so this value
    // fills it to the last byte.
    const std::string full(2048, 'd');
    // The explicit lengths matter: a std::string built from a bare literal stops at the first
    // zero. \"C:\\vlc\" is 6 characters, so 7 takes in the terminator, and 12 covers 6 + 1 +
    // \"junk\" + 1. The case stored without its zero uses the bare form for that very reason.
    const std::vector<RegistryCase> cases = {
        {"key missing", false, false, {}, ""},
        {"value missing", true, false, {}, ""},
        {"REG_SZ", true, true, {Platform::StringValue, std::string("C:\\vlc\0", 7)}, "C:\\vlc"},
        {"REG_SZ up to its first zero",
         true,
         true,
         {Platform::StringValue, std::string("C:\\vlc\0junk\0", 12)},
         "C:\\vlc"},
        {"REG_SZ stored without its zero",
         true,
         true,
         {Platform::StringValue, "C:\\vlc"},
         "C:\\vlc"},
        {"REG_EXPAND_SZ",
         true,
         true,
         {Platform::ExpandStringValue, std::string("C:\\vlc\0", 7)},
         ""},
        {"REG_BINARY", true, true, {Platform::BinaryValue, std::string("C:\\vlc\0", 7)}, ""},
        {"REG_DWORD", true, true, {Platform::NumberValue, std::string("\x01\0\0\0", 4)}, ""},
        {"empty REG_SZ", true, true, {Platform::StringValue, std::string("\0", 1)}, ""},
        {"zero-length REG_SZ", true, true, {Platform::StringValue, ""}, ""},
        {"too large", true, true, {Platform::StringValue, std::string("C:\\vlc\0", 7), true}, ""},
        {"2049 bytes", true, true, {Platform::StringValue, std::string(2048, 'x') + '\0'}, ""},
        {"2048 bytes ending in zero",
         true,
         true,
         {Platform::StringValue, std::string(2047, 'x') + '\0'},
         std::string(2047, 'x')},
        // Decision: a value that fills the whole buffer without a zero byte
        // is taken whole, 2048 bytes, and nothing past the buffer is read.
        {"2048 bytes without zero", true, true, {Platform::StringValue, full}, full},
    };
    for (const RegistryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest builds the fixture once per test, not once per table row. Without this the
        // keys, values and recorded calls of one case would leak into the next.
        StartFresh();
        // Indexing alone creates the key with no values in it, which is the state that the \"value
        // missing\" case needs.
        if (c.keyPresent) platform.registry[Key];
        if (c.valuePresent) platform.registry[Key]["InstallDir"] = c.value;
        // Another value of the key is never looked at.
        if (c.keyPresent) platform.registry[Key]["Other"] = {Platform::StringValue, "X:\\other"};

        EXPECT_EQ(ReadInstallDirectory(), c.expected);

        // The whole log is compared, so an additional or reordered call fails too. A missing key
        // leaves nothing to query or close; a missing value is still queried, and the key still
        // has to be closed after it.
        Calls expected = {"OpenMachineKey Software\\VideoLAN\\VLC access=131097"};  // KEY_READ
        if (c.keyPresent) {
            expected.push_back("QueryKeyValue InstallDir type=1 size=2048 zeroed");
            expected.push_back("CloseKey Software\\VideoLAN\\VLC");
        }
        EXPECT_EQ(platform.calls, expected);
        EXPECT_TRUE(platform.openKeys.empty()) << "the key is always closed";
    }
}

// --- FileFound, DirectoryFound ---------------------------------------------------

struct FoundCase {
    const char* path;
    // With both flags false the path matches no entry at all, and then no end of the search is
    // expected either.
    bool file;
    bool directory;
};

class FoundTest : public BindingTest {};

TEST_F(FoundTest, SearchesThePathUnchangedAndEndsTheSearch) {
    // Only the directory bit decides the kind. 0x27 is 0x20 + 0x04 + 0x02 + 0x01 and still counts
    // as a file, as does the volume label 0x08; hidden and system bits on a directory do not hide
    // it.
    platform.entries = {
        {"C:\\vlc", Platform::DirectoryAttribute},
        {"C:\\vlc\\libvlc.dll", 0x20},
        {"C:\\vlc\\hidden.dll", 0x27},  // read-only, hidden, system, archive
        {"C:\\vlc\\plugins", Platform::DirectoryAttribute | 0x06},  // hidden system directory
        {"C:\\label", 0x08},                                        // volume label
    };
    const std::vector<FoundCase> cases = {
        {"C:\\vlc", false, true},
        {"C:\\vlc\\libvlc.dll", true, false},
        {"C:\\vlc\\hidden.dll", true, false},
        {"C:\\vlc\\plugins", false, true},
        {"C:\\label", true, false},
        {"C:\\vlc\\", false, false},      // no trimming: the fake has no such entry
        {"C:\\vlc\\*.dll", true, false},  // no escaping: the first match decides
        {"C:\\nowhere", false, false},
        {"", false, false},
    };
    for (const FoundCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Each path is asked about both ways against the same expected calls: a match of the wrong
        // kind gives false, but its search was opened and must be ended all the same.
        for (bool asFile : {true, false}) {
            platform.calls.clear();
            const bool found = asFile ? FileFound(c.path) : DirectoryFound(c.path);
            EXPECT_EQ(found, asFile ? c.file : c.directory);
            Calls expected = {std::string("FindFirstEntry ") + c.path};
            // A search that found nothing gives no handle, so there is nothing to end.
            if (c.file || c.directory) expected.push_back(std::string("EndSearch ") + c.path);
            EXPECT_EQ(platform.calls, expected);
            EXPECT_TRUE(platform.openSearches.empty());
        }
    }
}

// --- ChooseLibraryFileName ---------------------------------------------------------

struct ChooseCase {
    const char* what;
    // The order counts: the fake hands out pattern matches in the order of this list, which is how
    // the case with .6 ahead of .5 gets .6.
    std::vector<FakePlatform::Entry> entries;
    std::string directory;
    std::string expected;
    Calls searches;  // the FindFirstEntry patterns, in order
};

class ChooseLibraryFileNameTest : public BindingTest {};

TEST_F(ChooseLibraryFileNameTest, Cases) {
    // D marks a directory. F is the archive bit, a plain file as far as the choice is concerned.
    const std::uint32_t D = Platform::DirectoryAttribute, F = 0x20;
    const std::string dll = "C:\\vlc\\libvlc.dll", pattern = "C:\\vlc\\libvlc.dll.*";
    // The choice takes up to three steps: the directory itself, the exact file name, then the
    // pattern. Each case's list of searches shows where it stopped: one entry when the directory
    // check fails, two when libvlc.dll is a file, three otherwise. A directory named libvlc.dll
    // fails the exact step and is not matched by the pattern, which asks for a further dot.
    const std::vector<ChooseCase> cases = {
        {"directory missing", {{dll, F}}, "C:\\vlc", "", {"C:\\vlc"}},
        {"a file, not a directory", {{"C:\\vlc", F}}, "C:\\vlc", "", {"C:\\vlc"}},
        {"libvlc.dll",
         {{"C:\\vlc", D}, {dll, F}, {dll + ".5", F}},
         "C:\\vlc",
         "libvlc.dll",
         {"C:\\vlc", dll}},
        {"pattern: first match in the platform's order",
         {{"C:\\vlc", D}, {dll + ".6", F}, {dll + ".5", F}},
         "C:\\vlc",
         "libvlc.dll.6",
         {"C:\\vlc", dll, pattern}},
        {"pattern: a directory match is accepted",
         {{"C:\\vlc", D}, {dll + ".d", D}},
         "C:\\vlc",
         "libvlc.dll.d",
         {"C:\\vlc", dll, pattern}},
        {"libvlc.dll is a directory, nothing matches the pattern",
         {{"C:\\vlc", D}, {dll, D}},
         "C:\\vlc",
         "",
         {"C:\\vlc", dll, pattern}},
        {"nothing there",
         {{"C:\\vlc", D}, {"C:\\vlc\\other.dll", F}},
         "C:\\vlc",
         "",
         {"C:\\vlc", dll, pattern}},
        {"trailing separators are kept",
         {{"C:\\vlc\\\\", D}, {"C:\\vlc\\\\\\libvlc.dll", F}},
         "C:\\vlc\\\\",
         "libvlc.dll",
         {"C:\\vlc\\\\", "C:\\vlc\\\\\\libvlc.dll"}},
        {"relative directory",
         {{"vlc", D}, {"vlc\\libvlc.dll.2", F}},
         "vlc",
         "libvlc.dll.2",
         {"vlc", "vlc\\libvlc.dll", "vlc\\libvlc.dll.*"}},
        {"empty directory", {{"", D}}, "", "", {"", "\\libvlc.dll", "\\libvlc.dll.*"}},
    };
    for (const ChooseCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartFresh();
        platform.entries = c.entries;
        EXPECT_EQ(ChooseLibraryFileName(c.directory), c.expected);
        Calls searches;
        // The prefix \"FindFirstEntry \" is 14 letters and a space, so position 15 starts the
        // pattern. For an empty directory the call ends right there and yields an empty string.
        for (const std::string& call : platform.CallsStartingWith("FindFirstEntry "))
            searches.push_back(call.substr(15));
        EXPECT_EQ(searches, c.searches);
        EXPECT_TRUE(platform.openSearches.empty()) << "every search is ended";
    }
}

// --- ReadVersionNumber ---------------------------------------------------------------

struct VersionCase {
    const char* text;
    unsigned major, minor, patch;  // low 8 bits
    const char* rest;              // where the cursor stops
};

// Three calls share one cursor, each reading a run of digits and at most one dot after it. In
// \"1-2.3\" the first call returns 1 and stops at the dash; the other two find no digit there,
// return 0 and leave the cursor where it is, so \"-2.3\" remains.
TEST(ReadVersionNumber, Texts) {
    const std::vector<VersionCase> cases = {
        {"1.0.0", 1, 0, 0, ""},
        {"2.1.4 Rincewind", 2, 1, 4, " Rincewind"},
        {"3.0.18 Vetinari", 3, 0, 18, " Vetinari"},
        {"0.9.10", 0, 9, 10, ""},
        {"", 0, 0, 0, ""},
        {"1.1", 1, 1, 0, ""},
        {"1.", 1, 0, 0, ""},
        {"1..2", 1, 0, 2, ""},  // the second dot belongs to the empty minor
        {".1.2", 0, 1, 2, ""},
        {"1.1.1.1", 1, 1, 1, "1"},  // at most one dot per call
        {"1.2.3-git", 1, 2, 3, "-git"},
        {"1-2.3", 1, 0, 0, "-2.3"},  // "-" ends the number and is never consumed
        {"v1.2.3", 0, 0, 0, "v1.2.3"},
        {" 1.2.3", 0, 0, 0, " 1.2.3"},
        {"007.010.001", 7, 10, 1, ""},
        {"256.257.258", 0, 1, 2, ""},  // each cut to its low 8 bits
        {"4294967296.4294967551.2147483648", 0, 255, 0, ""},
        // Digit runs far beyond 32 bits: the low 8 bits of the full value.
        {"12345678901234567890123.99999999999999999999999999999999999999999."
         "100000000000000000000000000000000000000007",
         203, 255, 7, ""},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.text);
        const char* cursor = c.text;
        // The result is signed and may not be cut to a byte, so the mask is applied after a
        // conversion to unsigned, which keeps the low bits even of a negative value. 4294967551 is
        // 2^32 + 255 and leaves 255; 2147483648 is 2^31 and leaves 0.
        const auto low8 = [](std::int32_t value) {
            return static_cast<std::uint32_t>(value) & 0xFFu;
        };
        // The order of these three lines is the parse itself: every call moves the cursor to where
        // the next one starts. The cursor is compared last, once all three have run.
        EXPECT_EQ(low8(ReadVersionNumber(cursor)), c.major);
        EXPECT_EQ(low8(ReadVersionNumber(cursor)), c.minor);
        EXPECT_EQ(low8(ReadVersionNumber(cursor)), c.patch);
        EXPECT_STREQ(cursor, c.rest);
    }
}

TEST(ReadVersionNumber, FullValuesAndStops) {
    // Not masked here: 65535 comes back in full, so any cut to 8 bits is left to the caller.
    const char* cursor = "65535.1";
    EXPECT_EQ(ReadVersionNumber(cursor), 65535);
    EXPECT_EQ(ReadVersionNumber(cursor), 1);
    const char* end = cursor;
    EXPECT_EQ(ReadVersionNumber(cursor), 0);  // at the terminating zero: nothing moves
    EXPECT_EQ(cursor, end);

    // A character that is neither digit nor dot is never skipped, so repeated calls make no
    // progress. A loop that waited for the end of the text would not finish on such input.
    const char* stuck = "x1";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadVersionNumber(stuck), 0);
    EXPECT_STREQ(stuck, "x1");

    // A null cursor reads as 0 and stays null, so a caller may pass on a null version text without
    // a check of its own.
    const char* null = nullptr;
    EXPECT_EQ(ReadVersionNumber(null), 0);
    EXPECT_EQ(null, nullptr);
}

// --- LoadEngineLibrary ----------------------------------------------------------------

class LoadEngineLibraryTest : public BindingTest {
protected:
    // The calls up to the first export lookup (or all of them).
    Calls CallsBeforeLookups() const {
        // When a load fails before the export lookups, the loop never breaks and the result is the
        // complete log, the final LastErrorNumber included. The failing runs below count on that.
        Calls before;
        for (const std::string& call : platform.calls) {
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test.
            if (call.rfind("FindExport ", 0) == 0) break;
            before.push_back(call);
        }
        return before;
    }
    Calls Lookups() const {
        Calls names;
        // \"FindExport \" is 10 letters and a space, so the name starts at position 11.
        for (const std::string& call : platform.CallsStartingWith("FindExport "))
            names.push_back(call.substr(11));
        return names;
    }
    // The table as ResetEntryPoints leaves it, apart from libvlc_get_version.
    static void ExpectResetTable(SlotState versionQuery) {
        // Slot 0 is the version query. It is looked up before the version is judged, so its state
        // depends on the case and comes from the caller: Null when the export is missing, Engine
        // when it was found.
        EXPECT_EQ(EntryPointState(0), versionQuery);
        for (std::size_t i = 1; i < EntryPointCount(); ++i) {
            SCOPED_TRACE(EntryPointName(i));
            // The dereference reads the first character of the version text. An entry with an
            // empty text has no fallback routine and must be null after the reset; one with a text
            // must hold its fallback.
            EXPECT_EQ(EntryPointState(i),
                      *EntryPointVersion(i) ? SlotState::Fallback : SlotState::Null);
        }
    }
    // For attempts that end before the table is reset: not even the fallback routines may be in
    // place.
    static void ExpectAllNull() {
        for (std::size_t i = 0; i < EntryPointCount(); ++i)
            EXPECT_EQ(EntryPointState(i), SlotState::Null) << EntryPointName(i);
    }
};

TEST_F(LoadEngineLibraryTest, LoadsFromTheDirectoryInItsOwnCurrentDirectory) {
    platform.AddStandardInstallation();
    SetEngineVersion("2.1.0");
    // Planted so that the empty text checked below proves that a successful load clears an older
    // error.
    EngineLastError = "an earlier failure";

    LoadEngineLibrary("C:\\vlc");

    // Compared as one list, which fixes the order as well. Each search is ended before the next
    // step begins, and there is no pattern search because the exact name was found.
    EXPECT_EQ(CallsBeforeLookups(), (Calls{
                                        "FindFirstEntry C:\\vlc",
                                        "EndSearch C:\\vlc",
                                        "FindFirstEntry C:\\vlc\\libvlc.dll",
                                        "EndSearch C:\\vlc\\libvlc.dll",
                                        "RememberCurrentDirectory",          // 6a
                                        "RestoreCurrentDirectory C:\\work",  // the way back works
                                        "ChangeCurrentDirectory C:\\vlc",    // 6b
                                        "LoadModule C:\\vlc\\libvlc.dll",    // 6c
                                        "RestoreCurrentDirectory C:\\work",  // 6d
                                        "ForgetCurrentDirectory C:\\work",
                                    }));
    EXPECT_EQ(platform.currentDirectory, "C:\\work");
    EXPECT_TRUE(platform.heldDirectories.empty());
    ASSERT_NE(EngineHandle, nullptr);
    // The fake's handle is the address of its module record, so this shows which module was loaded
    // and not just that one was.
    EXPECT_EQ(EngineHandle, &platform.modules["C:\\vlc\\libvlc.dll"]);
    EXPECT_EQ(EngineLastError, "");
    EXPECT_EQ(EngineDirectory, "C:\\vlc");
    EXPECT_EQ(EngineFileName, "libvlc.dll");
    EXPECT_EQ(EngineVersionText, "2.1.0");
    // One byte per component: 2 << 16 | 1 << 8 | 0.
    EXPECT_EQ(EngineVersion, 0x020100);
    // Every entry point looked up once, in resolution order, the version query first.
    Calls all;
    // The expected list is built from the table itself, so a new entry point needs no change here,
    // but its place in the table is also its place in the lookup order.
    for (std::size_t i = 0; i < EntryPointCount(); ++i) all.push_back(EntryPointName(i));
    EXPECT_EQ(Lookups(), all);
    for (std::size_t i = 0; i < EntryPointCount(); ++i)
        EXPECT_EQ(EntryPointState(i), SlotState::Engine) << EntryPointName(i);
    EXPECT_TRUE(platform.CallsStartingWith("LastErrorNumber").empty());
    EXPECT_TRUE(platform.CallsStartingWith("ShowErrorBox").empty());
    ExpectErrorIffNullSlot();
}

TEST_F(LoadEngineLibraryTest, LibraryNotFoundReadsTheErrorAfterRestoring) {
    platform.AddDirectory("C:\\vlc");
    platform.AddFile("C:\\vlc\\libvlc.dll");
    // The file exists for the search, but loading it fails with error 193, the number that has to
    // turn up in the message.
    platform.AddFailingModule("C:\\vlc\\libvlc.dll", 193);
    // Recognisable old values: an attempt that fails before the version query must leave both
    // untouched.
    EngineVersionText = "kept";
    EngineVersion = 7;

    LoadEngineLibrary("C:\\vlc");

    EXPECT_EQ(EngineHandle, nullptr);
    EXPECT_EQ(EngineLastError, "Library not found libvlc.dll, GetLastError() = 193");
    // The last seven calls, from remembering the directory onward. LastErrorNumber has to come
    // after the restore and the forget, at the very end.
    const Calls tail(platform.calls.end() - 7, platform.calls.end());
    EXPECT_EQ(tail, (Calls{"RememberCurrentDirectory", "RestoreCurrentDirectory C:\\work",
                           "ChangeCurrentDirectory C:\\vlc", "LoadModule C:\\vlc\\libvlc.dll",
                           "RestoreCurrentDirectory C:\\work", "ForgetCurrentDirectory C:\\work",
                           "LastErrorNumber"}));
    // Directory and file name are recorded even though the load failed, so a caller can see what
    // was tried.
    EXPECT_EQ(EngineDirectory, "C:\\vlc");
    EXPECT_EQ(EngineFileName, "libvlc.dll");
    EXPECT_EQ(EngineVersionText, "kept");
    EXPECT_EQ(EngineVersion, 7);
    ExpectAllNull();  // never reset: no fallback routine installed
    ExpectErrorIffNullSlot();
}

// The caller's directory is current again after every load that left it, and
// one that could not be found again is never left.
struct CurrentDirectoryCase {
    const char* what;
    std::string directory;         // handed to LoadEngineLibrary
    bool named;                    // the caller's directory has a path (not removed, not too deep)
    bool held;                     // it can be remembered
    // The first restore is a trial made before leaving, the second is the real way back. So 0
    // fails the trial and the directory is never left, while 1 passes the trial and fails the
    // return.
    std::size_t restoresThatWork;  // going back to it works this many times
    bool enterable;                // the engine directory can be made current
    Calls expected;                // the calls from remembering the directory to the lookups
    std::string after;             // the current directory afterwards
};

TEST_F(LoadEngineLibraryTest, CurrentDirectoryIsRestoredOrNeverLeft) {
    // As a number of restores that work, the largest size_t never runs out.
    const std::size_t always = SIZE_MAX;
    const std::string remember = "RememberCurrentDirectory",
                      restore = "RestoreCurrentDirectory C:\\work",
                      forget = "ForgetCurrentDirectory C:\\work";
    // In these lists a directory that was remembered is forgotten at the end, even when it was
    // never left; one that could not be remembered has neither a restore nor a forget. The path
    // loaded follows the directory current at that moment: a relative \"vlc\" without a full path
    // becomes \".\\libvlc.dll\" once entered, but stays \"vlc\\libvlc.dll\" when entering failed
    // or was not tried.
    const std::vector<CurrentDirectoryCase> cases = {
        {"cannot be remembered: never left, loaded by the full path",
         "C:\\vlc",
         true,
         false,
         always,
         true,
         {remember, "LoadModule C:\\vlc\\libvlc.dll"},
         "C:\\work"},
        {"cannot be gone back to: never left",
         "C:\\vlc",
         true,
         true,
         0,
         true,
         {remember, restore, "LoadModule C:\\vlc\\libvlc.dll", forget},
         "C:\\work"},
        // Not reported, and the load goes on; nothing else can be done.
        {"going back fails after the change",
         "C:\\vlc",
         true,
         true,
         1,
         true,
         {remember, restore, "ChangeCurrentDirectory C:\\vlc", "LoadModule C:\\vlc\\libvlc.dll",
          restore, forget},
         "C:\\vlc"},
        {"the engine directory cannot be entered",
         "C:\\vlc",
         true,
         true,
         always,
         false,
         {remember, restore, "ChangeCurrentDirectory C:\\vlc", "LoadModule C:\\vlc\\libvlc.dll",
          restore, forget},
         "C:\\work"},
        {"relative, never left: the full path",
         "vlc",
         true,
         false,
         always,
         true,
         {remember, "LoadModule C:\\work\\vlc\\libvlc.dll"},
         "C:\\work"},
        // No full path: named from the directory current while it loads.
        {"relative below a directory without a path",
         "vlc",
         false,
         true,
         always,
         true,
         {remember, restore, "ChangeCurrentDirectory vlc", "LoadModule .\\libvlc.dll", restore,
          forget},
         "C:\\work"},
        {"relative below a directory without a path, not entered",
         "vlc",
         false,
         true,
         always,
         false,
         {remember, restore, "ChangeCurrentDirectory vlc", "LoadModule vlc\\libvlc.dll", restore,
          forget},
         "C:\\work"},
        {"relative below a directory without a path, never left",
         "vlc",
         false,
         false,
         always,
         true,
         {remember, "LoadModule vlc\\libvlc.dll"},
         "C:\\work"},
    };
    for (const CurrentDirectoryCase& c : cases) {
        // Every case runs twice, because the way back must be the same whether or not the module
        // loads.
        for (bool loads : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (loads ? ", loads" : ", fails"));
            StartFresh();
            platform.AddDirectory(c.directory);
            platform.AddFile(c.directory + "\\libvlc.dll");
            // Takes the path to load from the expected calls, so that the table states it only
            // once.
            const auto load =
                std::find_if(c.expected.begin(), c.expected.end(), [](const std::string& call) {
                    return call.rfind("LoadModule ", 0) == 0;
                });
            // Guards the dereference in the next line. A failed ASSERT leaves the whole test
            // function, so the cases after it do not run.
            ASSERT_NE(load, c.expected.end());
            // The engine is registered under exactly the expected path, so a load by any other
            // path would fail as an unknown module. In the failing run nothing is registered, and
            // the fake answers with its default error, 126.
            if (loads) platform.AddEngine(load->substr(std::string("LoadModule ").size()));
            platform.currentDirectoryNamed = c.named;
            platform.currentDirectoryHeld = c.held;
            platform.restoresThatWork = c.restoresThatWork;
            if (!c.enterable) platform.unenterable.insert(c.directory);

            LoadEngineLibrary(c.directory);

            const Calls before = CallsBeforeLookups();
            // Drops the file searches that come first. If the directory was never remembered, the
            // range is empty and the comparison below fails without reading past the end.
            const auto from = std::find(before.begin(), before.end(), remember);
            Calls expected = c.expected;
            // The error number is read after the restore.
            if (!loads) expected.push_back("LastErrorNumber");
            EXPECT_EQ(Calls(from, before.end()), expected);
            EXPECT_EQ(platform.currentDirectory, c.after);
            EXPECT_TRUE(platform.heldDirectories.empty())
                << "every remembered directory is forgotten";
            // Recorded as handed over: a relative directory stays relative here, even when the
            // module was loaded by its full path.
            EXPECT_EQ(EngineDirectory, c.directory);
            EXPECT_EQ(EngineLastError,
                      loads ? "" : "Library not found libvlc.dll, GetLastError() = 126");
            ExpectErrorIffNullSlot();
        }
    }
}

struct PathCase {
    const char* what;
    std::vector<FakePlatform::Entry> entries;
    std::string directory;
    // The directory without its trailing separators, as recorded and as entered; `directory` is
    // the untrimmed input.
    std::string engineDirectory;
    std::string fileName;
    std::string loaded;     // the path handed to LoadModule
    bool changesDirectory;  // 6a-6d ran
};

TEST_F(LoadEngineLibraryTest, DirectoryTrimmingAndTheLoadedPath) {
    const std::uint32_t D = Platform::DirectoryAttribute, F = 0x20;
    // The file name is chosen with the directory as given, but the path is joined from the trimmed
    // one. \"C:\\vlc\\\" has no entry of its own, so no name is chosen, and \"C:\\vlc\" + \"\\\" +
    // \"\" gives the loaded \"C:\\vlc\\\". A directory that trims to nothing gets no separator
    // either: the bare file name is loaded and no directory is changed.
    const std::vector<PathCase> cases = {
        {"plain",
         {{"C:\\vlc", D}, {"C:\\vlc\\libvlc.dll", F}},
         "C:\\vlc",
         "C:\\vlc",
         "libvlc.dll",
         "C:\\vlc\\libvlc.dll",
         true},
        {"pattern match",
         {{"C:\\vlc", D}, {"C:\\vlc\\libvlc.dll.5", F}},
         "C:\\vlc",
         "C:\\vlc",
         "libvlc.dll.5",
         "C:\\vlc\\libvlc.dll.5",
         true},
        {"trailing separators, seen by the file-name choice",
         {{"C:\\vlc\\\\", D}, {"C:\\vlc\\\\\\libvlc.dll", F}},
         "C:\\vlc\\\\",
         "C:\\vlc",
         "libvlc.dll",
         "C:\\vlc\\libvlc.dll",
         true},
        {"trailing separator, no such entry: the path ends in the separator",
         {{"C:\\vlc", D}, {"C:\\vlc\\libvlc.dll", F}},
         "C:\\vlc\\",
         "C:\\vlc",
         "",
         "C:\\vlc\\",
         true},
        {"missing directory", {}, "C:\\nowhere", "C:\\nowhere", "", "C:\\nowhere\\", true},
        // Loaded by its full path: after 6b "vlc" would name C:\work\vlc\vlc.
        {"relative",
         {{"vlc", D}, {"vlc\\libvlc.dll", F}},
         "vlc",
         "vlc",
         "libvlc.dll",
         "C:\\work\\vlc\\libvlc.dll",
         true},
        {"only separators",
         {{"\\\\\\", D}, {"\\\\\\\\libvlc.dll", F}},
         "\\\\\\",
         "",
         "libvlc.dll",
         "libvlc.dll",
         false},
        {"empty", {}, "", "", "", "", false},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartFresh();
        platform.entries = c.entries;
        // No module is registered in this test, so every load fails and the path is read from the
        // log. All bits set makes the number format visible: a signed one would print -1.
        platform.unknownModuleError = 0xFFFFFFFFu;

        LoadEngineLibrary(c.directory);

        EXPECT_EQ(EngineDirectory, c.engineDirectory);
        EXPECT_EQ(EngineFileName, c.fileName);
        // Compared with a list of one, so this also proves that a failed path is not followed by a
        // second attempt.
        EXPECT_EQ(platform.CallsStartingWith("LoadModule"), Calls{"LoadModule " + c.loaded});
        // Zero when the trimmed directory is empty: with nowhere to go, the current directory is
        // not even remembered.
        EXPECT_EQ(platform.CallsStartingWith("RememberCurrentDirectory").size(),
                  c.changesDirectory ? 1u : 0u);
        const Calls changes = platform.CallsStartingWith("ChangeCurrentDirectory");
        const Calls expectedChanges =
            c.changesDirectory ? Calls{"ChangeCurrentDirectory " + c.engineDirectory} : Calls{};
        EXPECT_EQ(changes, expectedChanges);
        EXPECT_EQ(platform.currentDirectory, "C:\\work");
        // The text names libvlc.dll whatever was tried; the number in unsigned decimal.
        EXPECT_EQ(EngineLastError, "Library not found libvlc.dll, GetLastError() = 4294967295");
        // Nothing may run after the error number is read, and a call before it could have replaced
        // the number.
        EXPECT_EQ(platform.calls.back(), "LastErrorNumber");
        EXPECT_TRUE(platform.openSearches.empty());
        ExpectAllNull();
        ExpectErrorIffNullSlot();
    }
}

TEST_F(LoadEngineLibraryTest, VersionQueryMissing) {
    platform.AddStandardInstallation();
    // Registers the same path again, this time with an engine that lacks the listed export.
    platform.AddEngine("C:\\vlc\\libvlc.dll", {"libvlc_get_version"});
    EngineVersionText = "kept";
    EngineVersion = 7;

    LoadEngineLibrary("C:\\vlc");

    // A failure after the load keeps the library loaded. A handle that is not null therefore does
    // not mean success; the error text has to be checked.
    EXPECT_NE(EngineHandle, nullptr);
    EXPECT_EQ(EngineLastError, "Procedure \"libvlc_get_version\" not found!");
    // The first miss ends the attempt: no other entry point is looked up.
    EXPECT_EQ(Lookups(), Calls{"libvlc_get_version"});
    EXPECT_EQ(EngineVersionText, "kept");
    EXPECT_EQ(EngineVersion, 7);
    // The table was reset before the lookup, so the other slots hold their fallback or null, while
    // the miss itself leaves slot 0 null.
    ExpectResetTable(SlotState::Null);
    ExpectErrorIffNullSlot();
}

struct TooOldCase {
    const char* what;
    const char* text;  // nullptr: libvlc_get_version returns null
    // The refused version is still stored in packed form, so it can be read after the failure.
    std::int32_t packed;
    std::string error;
};

TEST_F(LoadEngineLibraryTest, VersionBelowOneIsRefused) {
    // 0.255.255 is the highest version that is refused, packed as 0x00FFFF. In \"256.1.2\" the
    // major is cut to its low 8 bits before the comparison, so 256 becomes 0 and the text counts
    // as 0.1.2. Texts without a leading number read as 0.0.0 and fail the same way.
    const std::vector<TooOldCase> cases = {
        {"0.9.9", "0.9.9", 0x000909,
         "Current libvlc version: 0.9.9, minimum supported version is 1.0.0"},
        {"0.255.255", "0.255.255 x", 0x00FFFF,
         "Current libvlc version: 0.255.255, minimum supported version is 1.0.0"},
        {"major cut to 8 bits", "256.1.2", 0x000102,
         "Current libvlc version: 0.1.2, minimum supported version is 1.0.0"},
        {"empty text", "", 0, "Current libvlc version: 0.0.0, minimum supported version is 1.0.0"},
        {"null text", nullptr, 0,
         "Current libvlc version: 0.0.0, minimum supported version is 1.0.0"},
        {"no digits", "VLC media player", 0,
         "Current libvlc version: 0.0.0, minimum supported version is 1.0.0"},
    };
    for (const TooOldCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartFresh();
        platform.AddStandardInstallation();
        // A null text is set directly in the fake, since SetEngineVersion is used here only with a
        // real text.
        if (c.text != nullptr) SetEngineVersion(c.text);
        else FakePlatform::VersionText() = nullptr;

        LoadEngineLibrary("C:\\vlc");

        EXPECT_NE(EngineHandle, nullptr);
        EXPECT_EQ(EngineLastError, c.error);
        EXPECT_EQ(EngineVersion, c.packed);
        // A null text from the engine is stored as an empty string, so the two cannot be told
        // apart afterwards.
        EXPECT_EQ(EngineVersionText, c.text != nullptr ? c.text : "");
        // The version is judged right after its query, before any other export is looked up. Slot
        // 0 therefore already holds the engine's function while the rest are as the reset left
        // them.
        EXPECT_EQ(Lookups(), Calls{"libvlc_get_version"});
        ExpectResetTable(SlotState::Engine);
        ExpectErrorIffNullSlot();
    }
}

struct AcceptedCase {
    const char* text;
    std::int32_t packed;
};

TEST_F(LoadEngineLibraryTest, PacksTheVersionFromTheRawBytes) {
    // 18 is 0x12, so \"3.0.18\" packs to 0x030012. 257.258.259 keeps 1, 2 and 3 after the cut to 8
    // bits, and the absent patch of \"1.0\" counts as 0. A full 255.255.255 is 0x00FFFFFF, still
    // positive in 32 signed bits.
    const std::vector<AcceptedCase> cases = {
        {"1.0.0", 0x010000},           {"1.1.0", 0x010100},       {"2.1.0", 0x020100},
        {"3.0.18 Vetinari", 0x030012}, {"257.258.259", 0x010203}, {"1.0", 0x010000},
        {"255.255.255", 0x00FFFFFF},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.text);
        StartFresh();
        platform.AddStandardInstallation();
        SetEngineVersion(c.text);
        LoadEngineLibrary("C:\\vlc");
        EXPECT_EQ(EngineVersion, c.packed);
        EXPECT_EQ(EngineLastError, "");
        ExpectErrorIffNullSlot();
    }
}

TEST_F(LoadEngineLibraryTest, VersionTextGoesThroughUtf16ToAnsi) {
    platform.AddStandardInstallation();
    // "2.1.0 Ünï 日本" in UTF-8; the fake's ANSI code page is Latin-1.
    SetEngineVersion("2.1.0 \xC3\x9Cn\xC3\xAF \xE6\x97\xA5\xE6\x9C\xAC");
    LoadEngineLibrary("C:\\vlc");
    // U+00DC and U+00EF exist in Latin-1 and become one byte each. The two Japanese characters do
    // not, and each turns into a single question mark although it took three bytes in UTF-8.
    EXPECT_EQ(EngineVersionText, "2.1.0 \xDCn\xEF ??");
    EXPECT_EQ(EngineVersion, 0x020100);
}

TEST_F(LoadEngineLibraryTest, ComponentsComeFromTheRawBytesNotTheConvertedText) {
    platform.AddStandardInstallation();
    // An overlong form of "1" decodes to "1", but the raw bytes
    // start with no digit: the engine reads as 0.0.0.
    SetEngineVersion("\xC0\xB1.2.3");
    LoadEngineLibrary("C:\\vlc");
    // The bytes C0 B1 carry the payload bits of 0x31, the digit 1, so the converted text looks
    // like an acceptable version. The check does not use that text: the first raw byte is neither
    // digit nor dot, all three components read as 0, and the engine is refused.
    EXPECT_EQ(EngineVersionText, "1.2.3");
    EXPECT_EQ(EngineVersion, 0);
    EXPECT_EQ(EngineLastError, "Current libvlc version: 0.0.0, minimum supported version is 1.0.0");
}

struct AlreadyLoadedCase {
    const char* what;
    bool loadedByHand;              // EngineHandle set from outside, no load ran
    // Exports to leave out when the engine is registered; an empty set gives a complete engine.
    std::set<std::string> missing;  // what the loaded engine lacks
    std::string error;              // EngineLastError the first attempt left
};

TEST_F(LoadEngineLibraryTest, OnceLoadedLaterCallsChangeNothing) {
    // After success, after each failure that leaves the library loaded, and
    // with a handle that no load of this binding set.
    const std::vector<AlreadyLoadedCase> cases = {
        {"after success", false, {}, ""},
        {"after a missing version query",
         false,
         {"libvlc_get_version"},
         "Procedure \"libvlc_get_version\" not found!"},
        {"after a missing entry point",
         false,
         {"libvlc_new"},
         "Procedure \"libvlc_new\" not found!"},
        {"handle set by hand", true, {}, "Procedure \"libvlc_new\" not found!"},
    };
    for (const AlreadyLoadedCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartFresh();
        // Only its address is used, as a handle that is not null and that the fake never gave out.
        int module = 0;
        if (c.loadedByHand) {
            EngineHandle = &module;
            // No load runs in this branch, so the slots are still null; the error is set to go
            // with them, and directory and file name to what the shared checks below expect.
            EngineLastError = c.error;
            EngineDirectory = "C:\\vlc";
            EngineFileName = "libvlc.dll";
        } else {
            platform.AddStandardInstallation();
            platform.AddEngine("C:\\vlc\\libvlc.dll", c.missing);
            LoadEngineLibrary("C:\\vlc");
        }
        // A second complete installation, entered in the registry too. If either call below did
        // any work, it would find an engine to load and the difference would show.
        platform.AddDirectory("D:\\other");
        platform.AddFile("D:\\other\\libvlc.dll");
        platform.AddEngine("D:\\other\\libvlc.dll");
        platform.SetInstallDir("D:\\other");
        // Kept for the comparison after the two calls, which must leave the same handle in place.
        const void* handle = EngineHandle;
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(EngineLastError, c.error);
        // Cleared so that the empty log checked below speaks for the two later calls alone.
        platform.calls.clear();

        LoadEngineLibrary("D:\\other");
        // This one must stop before it reads the registry, not just when it reaches the load.
        LoadEngineFromInstallation();

        EXPECT_TRUE(platform.calls.empty()) << "no registry read, no search, no load";
        EXPECT_EQ(EngineHandle, handle);
        EXPECT_EQ(EngineLastError, c.error);
        EXPECT_EQ(EngineDirectory, "C:\\vlc");
        EXPECT_EQ(EngineFileName, "libvlc.dll");
        ExpectErrorIffNullSlot();
    }
}

TEST_F(LoadEngineLibraryTest, SecondCallAfterLibraryNotFoundRunsANewAttempt) {
    // Nothing is registered yet, so the load fails and the handle stays null. That null handle is
    // what allows the next call to try again; a failure that left the library loaded would not.
    LoadEngineLibrary("C:\\vlc");
    EXPECT_EQ(EngineLastError, "Library not found libvlc.dll, GetLastError() = 126");

    platform.AddStandardInstallation();
    platform.calls.clear();
    LoadEngineLibrary("C:\\vlc");

    // The new attempt starts over with the directory search and reuses nothing from the failed
    // one.
    EXPECT_EQ(platform.calls.front(), "FindFirstEntry C:\\vlc");
    EXPECT_NE(EngineHandle, nullptr);
    EXPECT_EQ(EngineLastError, "");
    EXPECT_EQ(EngineFileName, "libvlc.dll");
}

// --- ResolveEntryPoint --------------------------------------------------------------

TEST_F(LoadEngineLibraryTest, ResolveEntryPointStoresTheResultAndNamesAMiss) {
    platform.AddStandardInstallation();
    // The engine lacks one export that has a fallback routine, so the load still succeeds and
    // leaves no error.
    platform.AddEngine("C:\\vlc\\libvlc.dll", {"libvlc_media_new_path"});
    LoadEngineLibrary("C:\\vlc");
    ASSERT_EQ(EngineLastError, "");
    platform.calls.clear();

    EXPECT_TRUE(ResolveEntryPoint(EntryPoints.libvlc_release, "libvlc_release"));
    // Slots have typed function pointers while exports come as a plain ProcAddress, so the slot is
    // converted for the comparison.
    EXPECT_EQ(reinterpret_cast<ProcAddress>(EntryPoints.libvlc_release),
              EngineExport("libvlc_release"));
    EXPECT_EQ(EngineLastError, "");

    ASSERT_NE(EntryPoints.libvlc_media_new_path, nullptr);  // its fallback routine
    EngineLastError = "replaced whole";
    // A load tolerates this miss and keeps the fallback. Resolving the slot directly does not: the
    // fallback is overwritten with null and the error text is replaced, not extended.
    EXPECT_FALSE(ResolveEntryPoint(EntryPoints.libvlc_media_new_path, "libvlc_media_new_path"));
    EXPECT_EQ(EntryPoints.libvlc_media_new_path, nullptr);
    EXPECT_EQ(EngineLastError, "Procedure \"libvlc_media_new_path\" not found!");
    EXPECT_EQ(platform.calls,
              (Calls{"FindExport libvlc_release", "FindExport libvlc_media_new_path"}));

    // Without an engine nothing is looked up: the name counts as missing.
    EngineHandle = nullptr;
    platform.calls.clear();
    // The slot held the engine's function since the load; a miss without an engine clears it just
    // the same.
    EXPECT_FALSE(ResolveEntryPoint(EntryPoints.libvlc_new, "libvlc_new"));
    EXPECT_EQ(EntryPoints.libvlc_new, nullptr);
    EXPECT_EQ(EngineLastError, "Procedure \"libvlc_new\" not found!");
    EXPECT_TRUE(platform.calls.empty());

    // A null name is a miss too, not a crash.
    EXPECT_FALSE(ResolveEntryPoint(EntryPoints.libvlc_new, nullptr));
    // The null name appears in the message as an empty string between the quotes.
    EXPECT_EQ(EngineLastError, "Procedure \"\" not found!");
}

// --- FindEngineExport -----------------------------------------------------------------

TEST_F(LoadEngineLibraryTest, FindEngineExportLooksUpAnyExportAndReportsNothing) {
    // Without an engine nothing is looked up.
    EngineLastError = "kept";
    // The lookup returns null before it reaches the platform, so the log checked next stays empty.
    EXPECT_EQ(FindEngineExport("libvlc_new"), nullptr);
    EXPECT_TRUE(platform.calls.empty());

    platform.AddStandardInstallation();
    // Any address that is not null would do. The one of entry 1 is borrowed for an export whose
    // name is not in the table.
    const ProcAddress dialogs = EngineExport(std::size_t{1});
    platform.modules["C:\\vlc\\libvlc.dll"].exports["libvlc_dialog_set_callbacks"] = dialogs;
    LoadEngineLibrary("C:\\vlc");
    ASSERT_EQ(EngineLastError, "");
    // A copy taken before the lookups, compared byte for byte at the end.
    const EntryPointTable table = EntryPoints;
    EngineLastError = "kept";
    platform.calls.clear();

    EXPECT_EQ(FindEngineExport("libvlc_dialog_set_callbacks"), dialogs);  // not in the table
    EXPECT_EQ(FindEngineExport("libvlc_new"), EngineExport("libvlc_new"));
    EXPECT_EQ(FindEngineExport("libvlc_no_such_function"), nullptr);
    EXPECT_EQ(FindEngineExport(nullptr), nullptr);
    EXPECT_EQ(FindEngineExport(""), nullptr);
    // Five lookups leave four log entries: the null name never reaches the platform, while the
    // empty one does and is logged with nothing after the space.
    EXPECT_EQ(platform.calls,
              (Calls{"FindExport libvlc_dialog_set_callbacks", "FindExport libvlc_new",
                     "FindExport libvlc_no_such_function", "FindExport "}));
    EXPECT_EQ(EngineLastError, "kept");
    EXPECT_EQ(std::memcmp(&table, &EntryPoints, sizeof table), 0) << "the table is not touched";
}

// --- LoadEngineFromInstallation -------------------------------------------------------

TEST_F(LoadEngineLibraryTest, FromInstallationReadsTheRegistryThenLoads) {
    platform.AddStandardInstallation();
    // The trailing separator is deliberate input: the standard installation has no entry of that
    // exact name, so no file name is chosen and the load is tried with \"C:\\vlc\\\".
    platform.SetInstallDir("C:\\vlc\\");

    LoadEngineFromInstallation();

    // The key is closed before the first file search, so the registry value has been copied by the
    // time the load begins.
    EXPECT_EQ(Calls(platform.calls.begin(), platform.calls.begin() + 4),
              (Calls{"OpenMachineKey Software\\VideoLAN\\VLC access=131097",
                     "QueryKeyValue InstallDir type=1 size=2048 zeroed",
                     "CloseKey Software\\VideoLAN\\VLC", "FindFirstEntry C:\\vlc\\"}));
    EXPECT_EQ(EngineDirectory, "C:\\vlc");
    EXPECT_EQ(platform.CallsStartingWith("LoadModule"), Calls{"LoadModule C:\\vlc\\"});
}

TEST_F(LoadEngineLibraryTest, FromInstallationWithoutRegistryStillLoads) {
    // An empty directory is handed over: the bare, empty file name is loaded.
    LoadEngineFromInstallation();

    // The complete log: without a key there is no query and no close, and with an empty directory
    // there is no change of the current one. The load is still tried, so the caller gets the usual
    // error text.
    EXPECT_EQ(platform.calls, (Calls{"OpenMachineKey Software\\VideoLAN\\VLC access=131097",
                                     "FindFirstEntry ", "LoadModule ", "LastErrorNumber"}));
    EXPECT_EQ(EngineDirectory, "");
    EXPECT_EQ(EngineFileName, "");
    EXPECT_EQ(EngineLastError, "Library not found libvlc.dll, GetLastError() = 126");
    ExpectErrorIffNullSlot();
}

TEST_F(LoadEngineLibraryTest, FromInstallationFullRoad) {
    platform.AddStandardInstallation();
    platform.SetInstallDir("C:\\vlc");
    SetEngineVersion("1.1.0");

    LoadEngineFromInstallation();

    EXPECT_EQ(EngineLastError, "");
    EXPECT_EQ(EngineDirectory, "C:\\vlc");
    // 1.1.0 is above the minimum of 1.0.0 and packs to 1 << 16 | 1 << 8.
    EXPECT_EQ(EngineVersion, 0x010100);
    // Shows that the slot holds the engine's own export, which a check for a pointer that is not
    // null would not prove.
    EXPECT_EQ(EntryPoints.libvlc_new,
              reinterpret_cast<decltype(EntryPoints.libvlc_new)>(EngineExport("libvlc_new")));
    ExpectErrorIffNullSlot();
}

}  // namespace
}  // namespace corvane::test
