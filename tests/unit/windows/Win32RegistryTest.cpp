// ReadInstallDirectory through the real registry: the .reg fixtures that the
// Linux registry file reads too, each imported by Wine's regedit into a
// registry from which the previous case's keys are gone.
#include "ChildProcess.h"
#include "WindowsPath.h"

#include <corvane/CorvaneUnit.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A 64-bit Windows keeps two views of HKLM\Software, one per architecture.
const REGSAM OwnView = sizeof(void*) == 8 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
const REGSAM OtherView = sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;

bool HasBothViews() {
    BOOL wow64 = FALSE;
    return sizeof(void*) == 8 || (IsWow64Process(GetCurrentProcess(), &wow64) && wow64);
}

void RemoveVideoLanKeys() {
    for (const REGSAM view : {OwnView, OtherView}) {
        HKEY software = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_ALL_ACCESS | view, &software) ==
            ERROR_SUCCESS) {
            RegDeleteTreeA(software, "VideoLAN");
            RegCloseKey(software);
        }
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\VideoLAN");
}

// InstallDir in one view, as VLC's installer writes it; `size` counts the
// bytes written, the terminating zero included.
void WriteInstallDir(REGSAM view, const std::string& directory, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\VideoLAN\\VLC", 0, nullptr, 0,
                              KEY_WRITE | view, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(directory.c_str()),
                   size);
    RegCloseKey(key);
}

void Import(const std::string& fixture) {
    ChildProcess regedit("regedit.exe",
                         {"/S", WindowsPath(CORVANE_REGISTRY_FIXTURES "/" + fixture)});
    std::string output;
    DWORD exitCode = 1;
    ASSERT_TRUE(regedit.Finish(output, exitCode)) << "regedit did not start";
    ASSERT_EQ(exitCode, 0u) << fixture << ": " << output;
}

TEST(Win32Registry, ReadsOnlyAPlainStringInstallDir) {
    const std::pair<const char*, std::string> cases[] = {
        {"install-dir.reg", WindowsPath(CORVANE_REGISTRY_INSTALL_DIR)},
        {"expand-string.reg", ""},
        {"empty-value.reg", ""},
        {"missing-value.reg", ""},
        {"missing-key.reg", ""},
    };
    for (const auto& [fixture, expected] : cases) {
        SCOPED_TRACE(fixture);
        RemoveVideoLanKeys();
        Import(fixture);
        EXPECT_EQ(corvane::ReadInstallDirectory(), expected);
    }
}

// The value is read into 2048 bytes: 2047 characters and their zero fit,
// one more does not, and RegQueryValueExA refuses it.
TEST(Win32Registry, ReadsAValueOnlyWhenItFitsTheBuffer) {
    for (const std::size_t length : {std::size_t{2047}, std::size_t{2048}}) {
        SCOPED_TRACE(length);
        RemoveVideoLanKeys();
        const std::string directory(length, 'd');
        WriteInstallDir(OwnView, directory, static_cast<DWORD>(length + 1));
        EXPECT_EQ(corvane::ReadInstallDirectory(), length < 2048 ? directory : "");
    }
}

// Each build reads the view of its own architecture, where a VLC of that
// architecture registers itself: the other view's VLC is one it cannot load.
TEST(Win32Registry, ReadsTheViewOfItsOwnArchitecture) {
    if (!HasBothViews()) GTEST_SKIP() << "a 32-bit Windows has one view only";
    const std::string directory = "C:\\Program Files\\VideoLAN\\VLC";
    for (const REGSAM view : {OtherView, OwnView}) {
        SCOPED_TRACE(view == OwnView ? "own view" : "other view");
        RemoveVideoLanKeys();
        WriteInstallDir(view, directory, static_cast<DWORD>(directory.size() + 1));
        EXPECT_EQ(corvane::ReadInstallDirectory(), view == OwnView ? directory : "");
    }
}

}  // namespace
