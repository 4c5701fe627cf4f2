// ReadInstallDirectory through the real registry: the .reg fixtures that the
// Linux registry file reads too, each imported by Wine's regedit into a
// registry from which the previous case's keys are gone.
#include "ChildProcess.h"
#include "WindowsPath.h"

#include <corvane/CorvaneUnit.h>

#include <gtest/gtest.h>

#include <string>

namespace {

void RemoveVideoLanKeys() {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\VideoLAN");
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\VideoLAN");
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
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\VideoLAN\\VLC", 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const std::string directory(length, 'd');
        RegSetValueExA(key, "InstallDir", 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(directory.c_str()),
                       static_cast<DWORD>(length + 1));
        RegCloseKey(key);
        EXPECT_EQ(corvane::ReadInstallDirectory(), length < 2048 ? directory : "");
    }
}

}  // namespace
