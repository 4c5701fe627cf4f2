// The POSIX platform layer against the real file system and loader: the
// registry file's queries, the directory search, the load errors, the error
// box and the current directory.
#include "UnusualDirectories.h"
#include "platform/posix/PosixPlatform.h"

#include <corvane/MessagePresenter.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

// Calls PosixPlatform directly, with each test working in a fresh directory under /tmp that SetUp
// makes and TearDown deletes. Write() puts files there and UseRegistry() names one of them in the
// environment, where the setting outlives the test, so a test that opens keys sets its own first.
// Keys, searches and remembered directories come back as handles, null on failure, and the tests
// hand each one back to the platform when done. Registry calls answer with numeric codes, 0 for
// success, while failed loads are told apart by errno values.
class PosixPlatformTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char name[] = "/tmp/corvane-posix-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        directory = name;
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = directory + "/" + name;
        // The stream is a temporary: it is closed at the end of this statement, so the text is in
        // the file before the path is returned. Empty text still creates the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void UseRegistry(const std::string& path) {
        // The final 1 replaces an earlier setting. Without it, a test that goes through several
        // files would stay with its first one.
        ASSERT_EQ(setenv("CORVANE_REGISTRY", path.c_str(), 1), 0);
    }

    std::string directory;
    PosixPlatform platform;
};

TEST_F(PosixPlatformTest, QueryAnswersLikeRegQueryValueEx) {
    UseRegistry(Write("registry.reg",
                      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\VideoLAN\\VLC]\n"
                      "\"InstallDir\"=\"/opt/vlc\"\n"));
    Platform::RegistryKey key = nullptr;
    // The path leaves out HKEY_LOCAL_MACHINE, which the call implies, and spells "Software"
    // differently from the file, since key names ignore case.
    ASSERT_EQ(platform.OpenMachineKey("Software\\VideoLAN\\VLC", Platform::KeyRead, key), 0);

    unsigned char buffer[16] = {};
    std::uint32_t type = 0;
    // Goes in as the room in the buffer and comes out as the bytes of the value: 16 in, 9 out for
    // the eight characters of "/opt/vlc" and their zero.
    std::uint32_t size = sizeof buffer;
    EXPECT_EQ(platform.QueryKeyValue(key, "installdir", type, buffer, size), 0);
    EXPECT_EQ(type, Platform::StringValue);
    // The length is given because a string built from the literal alone would stop before the
    // zero.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), std::string("/opt/vlc\0", 9));

    size = 8;  // one byte short: the terminating zero counts
    EXPECT_EQ(platform.QueryKeyValue(key, "InstallDir", type, buffer, size), 234);
    // A refused query still reports the size needed, so a caller can try again with a large enough
    // buffer.
    EXPECT_EQ(size, 9u);
    EXPECT_EQ(platform.QueryKeyValue(key, "Version", type, buffer, size), 2);
    platform.CloseKey(key);

    // Keys on the way to a written one exist; others do not.
    ASSERT_EQ(platform.OpenMachineKey("SOFTWARE\\videolan", Platform::KeyRead, key), 0);
    platform.CloseKey(key);
    EXPECT_EQ(platform.OpenMachineKey("Software\\VideoLAN\\VLC\\Plugins", Platform::KeyRead, key),
              2);
    // The variable still held the handle closed above, so null here shows that a failed open
    // clears it.
    EXPECT_EQ(key, nullptr);
}

TEST_F(PosixPlatformTest, FileThatCannotBeReadHoldsNothing) {
    Platform::RegistryKey key = nullptr;
    // A FIFO nobody writes to would block a reader for ever.
    const std::string fifo = directory + "/fifo.reg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path :
         {Write("garbage.reg", "[HKEY_LOCAL_MACHINE\\Software\\VideoLAN\\VLC]\n"),
          Write("empty.reg", ""), directory, fifo}) {
        UseRegistry(path);
        // The same answer as for a key that is not there: a file without a header, an empty one, a
        // directory and a FIFO all count as an empty registry.
        EXPECT_EQ(platform.OpenMachineKey("Software\\VideoLAN\\VLC", Platform::KeyRead, key), 2)
            << path;
    }
}

TEST_F(PosixPlatformTest, SearchFindsPlainPathsAndFirstMatchByName) {
    // Written before libvlc.so.5, so the expected match is not simply the first file created.
    Write("libvlc.so.9", "");
    Write("libvlc.so.5", "");
    Write(".hidden", "");
    // Read as a shell pattern, a[1] would match "a1" and not this file.
    Write("a[1]", "");
    std::filesystem::create_directory(directory + "/sub");

    struct Case {
        std::string pattern;
        const char* name;  // nullptr: nothing found
        // 0x80 for a file, 0x10 for a directory.
        std::uint32_t attributes;
    };
    const Case cases[] = {
        {directory + "/libvlc.so.*", "libvlc.so.5", 0x80},
        {directory + "/libvlc.so.?", "libvlc.so.5", 0x80},
        {directory + "/sub", "sub", 0x10},
        {directory + "/sub/", "sub", 0x10},
        {directory + "/s*", "sub", 0x10},
        {directory + "/.*", ".hidden", 0x80},  // never "." or ".."
        {directory + "/a[1]", "a[1]", 0x80},   // [ is no wildcard
        {directory + "/a[1*", "a[1]", 0x80},
        {directory + "/libvlc.so", nullptr, 0},
        {directory + "/nothing*", nullptr, 0},
        {directory + "/missing/libvlc.so.*", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const auto& c : cases) {
        Platform::FoundEntry entry;
        const Platform::SearchHandle search = platform.FindFirstEntry(c.pattern, entry);
        // A null handle means that no search was opened, so there is nothing to end.
        if (c.name == nullptr) {
            EXPECT_EQ(search, nullptr) << c.pattern;
            continue;
        }
        ASSERT_NE(search, nullptr) << c.pattern;
        // The name comes without its directory, and without the trailing slash of "/sub/".
        EXPECT_EQ(entry.name, c.name) << c.pattern;
        EXPECT_EQ(entry.attributes, c.attributes) << c.pattern;
        platform.EndSearch(search);
    }
}

// Among many names in the directory's own (unsorted) order, the first match
// in byte order wins, whatever the names share with the pattern's start.
TEST_F(PosixPlatformTest, SearchPicksFirstOfManyCandidates) {
    // Includes near misses for the prefix "libvlc.so.": "libvlc.s" is too short, "libvlc.sp.1"
    // differs in one letter, and "libvlccore.so.9" parts from it after "libvlc".
    for (const char* name :
         {"libvlc.so.7", "libvlc.so", "libvlccore.so.9", "libvlc.so.10", "libvlc.so.5",
          "libvlc.sp.1", "libvlc.s", "libvlc.so.5.6.1", "zlibvlc.so.1", "libvlc.so.6"}) {
        Write(name, "");
    }
    struct Case {
        std::string pattern;
        const char* name;
    };
    // Byte order is not number order: "libvlc.so.10" comes before "libvlc.so.5" because '1' is
    // less than '5'. A name also comes before its longer forms, so "libvlc.so.5*" gives
    // "libvlc.so.5" and not "libvlc.so.5.6.1".
    const Case cases[] = {
        {"libvlc.so.*", "libvlc.so.10"},  {"libvlc.so.?", "libvlc.so.5"},
        {"libvlc.so*", "libvlc.so"},  // the star also matches nothing
        {"*.so.5", "libvlc.so.5"},    // no text before the wildcard
        {"?libvlc.so.*", "zlibvlc.so.1"}, {"libvlc.so.5*", "libvlc.so.5"},
        {"libvlc.so.10.*", nullptr},
    };
    for (const auto& c : cases) {
        Platform::FoundEntry entry;
        const Platform::SearchHandle search =
            platform.FindFirstEntry(directory + "/" + c.pattern, entry);
        if (c.name == nullptr) {
            EXPECT_EQ(search, nullptr) << c.pattern;
            continue;
        }
        ASSERT_NE(search, nullptr) << c.pattern;
        EXPECT_EQ(entry.name, c.name) << c.pattern;
        platform.EndSearch(search);
    }
}

TEST_F(PosixPlatformTest, FailedLoadTellsWhy) {
    const std::string text = Write("libvlc.so", "not a library\n");
    const struct {
        std::string path;
        // Tells a missing path, a directory, a file that is no library and a path leading through
        // a plain file apart.
        int error;
    } cases[] = {
        {"", ENOENT},  // dlopen("") would answer with the program itself
        {directory + "/missing.so", ENOENT},
        {directory, EISDIR},
        {directory + "/", EISDIR},
        {text, ENOEXEC},
        {text + "/libvlc.so", ENOTDIR},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform.LoadModule(c.path), nullptr) << c.path;
        // Asked right after the failed load, before another platform call can put its own error in
        // place.
        EXPECT_EQ(platform.LastErrorNumber(), static_cast<std::uint32_t>(c.error)) << c.path;
    }
}

// The platform's own box; an application's presenter comes before the
// platform (ReportMissingVersion) and does not change it.
TEST_F(PosixPlatformTest, ErrorBoxGoesToStandardError) {
    std::string presented;
    SetMessagePresenter(
        [&presented](const std::string&, const std::string& text) { presented = text; });
    testing::internal::CaptureStderr();
    platform.ShowErrorBox("libvlc", "libvlc_media_new_path require libvlc 1.1.0");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "libvlc: libvlc_media_new_path require libvlc 1.1.0\n");
    // The presenter refers to the local string above, so it must be removed before this function
    // returns.
    SetMessagePresenter({});
    EXPECT_EQ(presented, "");
}

TEST_F(PosixPlatformTest, CurrentDirectoryRoundTrip) {
    const test::DirectoryIdentity start = test::CurrentDirectoryIdentity();
    const Platform::DirectoryHandle previous = platform.RememberCurrentDirectory();
    ASSERT_NE(previous, nullptr);
    ASSERT_TRUE(platform.ChangeCurrentDirectory(directory));
    // A marker: a call that fails must leave it as it is.
    std::string full = "untouched";
    EXPECT_TRUE(platform.FullPath("v2.1.0/libvlc.so", full));
    // Compared with the canonical path because /tmp may itself be a link. Neither v2.1.0 nor the
    // library exists, so building the path does not depend on them.
    EXPECT_EQ(full, std::filesystem::canonical(directory).string() + "/v2.1.0/libvlc.so");
    EXPECT_TRUE(platform.FullPath("/opt/vlc/libvlc.so", full));
    EXPECT_EQ(full, "/opt/vlc/libvlc.so");
    full = "untouched";
    EXPECT_FALSE(platform.FullPath("", full));
    EXPECT_EQ(full, "untouched");
    EXPECT_FALSE(platform.ChangeCurrentDirectory(directory + "/missing"));
    EXPECT_TRUE(platform.RestoreCurrentDirectory(previous));
    // Forgotten only after the restore, which still needs the handle.
    platform.ForgetCurrentDirectory(previous);
    EXPECT_EQ(test::CurrentDirectoryIdentity(), start);
}

// Where the path of the current directory fails, its handle still leads back,
// and a relative path has no full path.
TEST_F(PosixPlatformTest, ComesBackToADirectoryWithoutAPath) {
    // A descriptor of the test's own, so that getting back depends neither on a path nor on the
    // platform under test.
    const int start = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(start, 0);
    test::DeepDirectory deep("link", directory);
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "deeper than PATH_MAX");
        if (removed) {
            test::EnterRemovedDirectory();
        } else {
            ASSERT_EQ(fchdir(deep.Deepest()), 0);
        }
        const test::DirectoryIdentity inside = test::CurrentDirectoryIdentity();
        const Platform::DirectoryHandle previous = platform.RememberCurrentDirectory();
        ASSERT_NE(previous, nullptr);
        std::string full = "untouched";
        EXPECT_FALSE(platform.FullPath("v2.1.0/libvlc.so", full));
        EXPECT_EQ(full, "untouched");
        // Moves somewhere else first; otherwise the restore would succeed without having to do
        // anything.
        ASSERT_TRUE(platform.ChangeCurrentDirectory(directory));
        EXPECT_TRUE(platform.RestoreCurrentDirectory(previous));
        platform.ForgetCurrentDirectory(previous);
        EXPECT_EQ(test::CurrentDirectoryIdentity(), inside);
        // Leaves the special directory, so the next round and TearDown start from an ordinary one.
        ASSERT_EQ(fchdir(start), 0);
    }
    close(start);
}

}  // namespace
}  // namespace corvane
