// An in-memory platform for the binding's unit tests. It behaves like the
// Windows one ("libvlc.dll", '\\') and records every operation it is asked
// for, so a test can check what was called and in which order.
#pragma once

#include "EntryPointLookup.h"

#include <corvane/CorvaneUnit.h>
#include "Platform.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace corvane::test {

class FakePlatform final : public Platform {
public:
    struct RegistryValue {
        std::uint32_t type = StringValue;
        std::string data;       // raw bytes, a string's terminating zero included
        bool tooLarge = false;  // the query answers ErrorMoreData whatever the size
    };
    // key path below HKEY_LOCAL_MACHINE -> value name -> value
    std::map<std::string, std::map<std::string, RegistryValue>> registry;

    struct Entry {
        std::string path;          // full path, as a search must name it
        std::uint32_t attributes;  // DirectoryAttribute for a directory
    };
    // Searches deliver matches in this order.
    std::vector<Entry> entries;

    struct Module {
        std::map<std::string, ProcAddress> exports;
        bool fails = false;       // LoadModule answers nullptr ...
        std::uint32_t error = 0;  // ... with this error number
    };
    std::map<std::string, Module> modules;
    std::uint32_t unknownModuleError = 126;  // ERROR_MOD_NOT_FOUND

    std::string currentDirectory = "C:\\work";
    // The ways the current directory can resist: it has no path (removed,
    // or too deep: FullPath fails for a relative path), it cannot be held,
    // going back to it fails after this many restores, or a directory
    // cannot be entered.
    bool currentDirectoryNamed = true;
    bool currentDirectoryHeld = true;
    std::size_t restoresThatWork = SIZE_MAX;
    std::set<std::string> unenterable;
    // Remembered and not yet forgotten, with the directory each holds.
    std::map<DirectoryHandle, std::string> heldDirectories;

    // "LoadModule C:\\vlc\\libvlc.dll", "ShowErrorBox libvlc|text", ...
    std::vector<std::string> calls;
    std::set<RegistryKey> openKeys;
    std::map<SearchHandle, std::string> openSearches;

    // --- set-up helpers --------------------------------------------------------

    // InstallDir below Software\VideoLAN\VLC: a REG_SZ with its terminating zero.
    void SetInstallDir(const std::string& text);
    void AddDirectory(const std::string& path) { entries.push_back({path, DirectoryAttribute}); }
    void AddFile(const std::string& path) { entries.push_back({path, 0x20}); }  // archive bit
    // A module exporting every entry point (each row a distinct address,
    // libvlc_get_version answering VersionText()) except those in `missing`.
    Module& AddEngine(const std::string& path, const std::set<std::string>& missing = {});
    void AddFailingModule(const std::string& path, std::uint32_t error) {
        modules[path] = Module{{}, true, error};
    }
    // A directory C:\vlc holding libvlc.dll, the engine exporting everything.
    void AddStandardInstallation();

    // The calls whose text starts with `prefix`.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

    // --- Platform ----------------------------------------------------------------

    std::string EngineLibraryName() const override { return "libvlc.dll"; }
    char PathSeparator() const override { return '\\'; }

    std::int32_t OpenMachineKey(const std::string& subKey, std::uint32_t access,
                                RegistryKey& key) override;
    std::int32_t QueryKeyValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                               unsigned char* data, std::uint32_t& size) override;
    void CloseKey(RegistryKey key) override;

    SearchHandle FindFirstEntry(const std::string& pattern, FoundEntry& entry) override;
    void EndSearch(SearchHandle search) override;

    DirectoryHandle RememberCurrentDirectory() override;
    bool RestoreCurrentDirectory(DirectoryHandle directory) override;
    void ForgetCurrentDirectory(DirectoryHandle directory) override;
    bool ChangeCurrentDirectory(const std::string& directory) override;
    // Not recorded: it only reads the current directory.
    bool FullPath(const std::string& path, std::string& full) override;

    ModuleHandle LoadModule(const std::string& path) override;
    std::uint32_t LastErrorNumber() override;
    ProcAddress FindExport(ModuleHandle module, const char* name) override;

    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    void SleepMilliseconds(std::uint32_t milliseconds) override;

    // Latin-1, '?' for anything above U+00FF.
    std::string WideToAnsi(const std::u16string& text) override;

    // What the fake engine's libvlc_get_version returns; nullptr allowed.
    static const char*& VersionText();

private:
    std::vector<std::string> keyPaths_;  // a key handle is its index + 1
    std::uintptr_t nextSearch_ = 0;
    std::uintptr_t nextDirectory_ = 0;
    std::uint32_t lastError_ = 0;
};

// The distinct dummy export that the fake engine gives row `index`.
ProcAddress EngineExport(std::size_t index);
// The export that the fake engine gives `name` (libvlc_get_version's own function).
ProcAddress EngineExport(const std::string& name);
// The distinct dummy export that the fake engine gives newer row `index`,
// none of the first table's.
ProcAddress NewerEngineExport(std::size_t index);

// Installs a fresh FakePlatform and a fresh binding state (the public state
// variables and both tables assigned as at process start), and puts the
// previous platform back afterwards.
class BindingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new fake and the binding state as at process start; for loops
    // that run many loads in one test.
    void StartFresh();
    // Makes VersionText() answer `text`, stored for the test's lifetime.
    void SetEngineVersion(const std::string& text);
    // After a load: EngineLastError empty exactly when no slot is null.
    static void ExpectErrorIffNullSlot();

    FakePlatform platform;

private:
    Platform* previous_ = nullptr;
    std::string versionText_;
};

}  // namespace corvane::test
