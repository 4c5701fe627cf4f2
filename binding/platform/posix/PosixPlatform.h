// Private to the binding: the platform seam on Linux and other POSIX systems.
// Each job has a file of its own: the directory search (PosixFileSearch),
// the registry (PosixRegistry), the loader and the current directory
// (PosixModules); this class hands the seam's calls to them.
#pragma once

#include "Platform.h"

#include "PosixFileSearch.h"

#include <optional>
#include <string>

namespace corvane {

class PosixPlatform final : public Platform {
public:
    std::string EngineLibraryName() const override;
    char PathSeparator() const override;

    // The registry is a read-only .reg file (PosixRegistry.h), read on every
    // open, so an open key keeps the values it was opened with.
    std::int32_t OpenMachineKey(const std::string& subKey, std::uint32_t access,
                                RegistryKey& key) override;
    std::int32_t QueryKeyValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                               unsigned char* data, std::uint32_t& size) override;
    void CloseKey(RegistryKey key) override;

    // The whole search happens in FindFirstEntry (PosixFileSearch.h).
    SearchHandle FindFirstEntry(const std::string& pattern, FoundEntry& entry) override;
    void EndSearch(SearchHandle search) override;

    // PosixModules.h: an open directory, fchdir, getcwd.
    DirectoryHandle RememberCurrentDirectory() override;
    bool RestoreCurrentDirectory(DirectoryHandle directory) override;
    void ForgetCurrentDirectory(DirectoryHandle directory) override;
    bool ChangeCurrentDirectory(const std::string& directory) override;
    bool FullPath(const std::string& path, std::string& full) override;

    // PosixModules.h: dlopen, dlsym, and the error number decided after a
    // failure.
    ModuleHandle LoadModule(const std::string& path) override;
    std::uint32_t LastErrorNumber() override;
    ProcAddress FindExport(ModuleHandle module, const char* name) override;

    // No box: caption, ": ", text and a newline on standard error. An
    // application shows its own with SetMessagePresenter (MessagePresenter.h).
    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    void SleepMilliseconds(std::uint32_t milliseconds) override;

    // The ANSI code page here is UTF-8.
    std::string WideToAnsi(const std::u16string& text) override;

private:
    int lastError_ = 0;
    // The pattern search of the default registry's probe (OpenMachineKey
    // with no registry file), which the loader asks again at once to choose
    // the file name: answered from here, while the directory is unchanged,
    // so one load reads a library directory once. The seam has no way to
    // hand the probe's answer to the loader, and the loader cannot know
    // that the registry was a probe. Kept until that search, the next
    // OpenMachineKey or LoadModule.
    std::optional<posix::KeptSearch> kept_;
};

}  // namespace corvane
