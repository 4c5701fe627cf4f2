// Private to the binding: the platform seam on Linux and other POSIX systems.
#pragma once

#include <corvane/Platform.h>

#include <sys/stat.h>

#include <optional>
#include <string>

namespace corvane {

class PosixSystemPlatform final : public Platform {
public:
    std::string EngineLibraryName() const override;
    char PathSeparator() const override;

    // The registry is a read-only .reg file (RegistryFile.h): the one named
    // by CORVANE_REGISTRY, else /etc/corvane/registry.reg. It is read on
    // every open, so an open key keeps the values it was opened with. With no
    // such file the registry holds what an installer would have written:
    // InstallDir under Software\VideoLAN\VLC, the first standard library
    // directory that holds an engine library (none if none does).
    std::int32_t OpenMachineKey(const std::string& subKey, std::uint32_t access,
                                RegistryKey& key) override;
    std::int32_t QueryKeyValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                               unsigned char* data, std::uint32_t& size) override;
    void CloseKey(RegistryKey key) override;

    // A plain path is looked up with stat; a pattern (a last component with
    // * or ?) is matched with fnmatch against the entries of its directory,
    // and the match first in byte order of names is delivered.
    SearchHandle FindFirstEntry(const std::string& pattern, FoundEntry& entry) override;
    void EndSearch(SearchHandle search) override;

    // The current directory is held as an open directory (fchdir goes back
    // to it); a full path is refused at PATH_MAX bytes.
    DirectoryHandle RememberCurrentDirectory() override;
    bool RestoreCurrentDirectory(DirectoryHandle directory) override;
    void ForgetCurrentDirectory(DirectoryHandle directory) override;
    bool ChangeCurrentDirectory(const std::string& directory) override;
    bool FullPath(const std::string& path, std::string& full) override;

    // dlopen with RTLD_NOW | RTLD_LOCAL. An empty name is "not found": dlopen
    // would hand back the program itself. dlopen leaves errno unreliable, so
    // the error number is decided after the failure: ENOENT when nothing of
    // that name exists (also for an empty name, and for a bare name that the
    // loader's search did not find), the error of stat when the path cannot
    // be reached (ENOTDIR, EACCES ...), EISDIR for a directory and ENOEXEC
    // for a file that is no loadable library (not one at all, another
    // architecture, a dependency missing).
    ModuleHandle LoadModule(const std::string& path) override;
    std::uint32_t LastErrorNumber() override;
    ProcAddress FindExport(ModuleHandle module, const char* name) override;

    // No box: caption, ": ", text and a newline on standard error. An
    // application shows its own with SetMessagePresenter (MessagePresenter.h).
    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    void SleepMilliseconds(std::uint32_t milliseconds) override;

    // The ANSI code page here is UTF-8.
    std::string WideToAnsi(const std::u16string& text) override;

    // A pattern search's answer and its directory's state before the search.
    struct KeptSearch {
        std::string pattern;
        struct stat directory;
        bool found;
        FoundEntry entry;
    };

private:
    int lastError_ = 0;
    // The last pattern search of the default-directory probe (OpenMachineKey
    // with no registry file): the loader asks the same search right after to
    // choose the file name, and one load then reads the directory once. Kept
    // until that search, the next OpenMachineKey or LoadModule.
    std::optional<KeptSearch> kept_;
};

}  // namespace corvane
