// The seam between the binding's logic and the operating system. The logic
// calls only these operations, so tests can put a fake platform in place.
// Method names avoid the Win32 ones: windows.h turns those into macros.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// An export as the loader hands it over, before it is cast to its slot's type.
using ProcAddress = void (*)();

class Platform {
public:
    using RegistryKey = void*;
    using SearchHandle = void*;
    using ModuleHandle = void*;
    using ProcAddress = corvane::ProcAddress;

    static constexpr std::uint32_t DirectoryAttribute = 0x10;
    struct FoundEntry {
        std::uint32_t attributes = 0;
        std::string name;   // bare name, no directory part
        bool IsDirectory() const { return (attributes & DirectoryAttribute) != 0; }
    };

    // Registry value types and access rights, with their Windows values.
    static constexpr std::uint32_t KeyRead = 0x20019;
    static constexpr std::uint32_t StringValue = 1;          // REG_SZ
    static constexpr std::uint32_t ExpandStringValue = 2;    // REG_EXPAND_SZ
    static constexpr std::uint32_t BinaryValue = 3;          // REG_BINARY
    static constexpr std::uint32_t NumberValue = 4;          // REG_DWORD
    // The registry operations' answers, with their Win32 numbers.
    static constexpr std::int32_t ErrorFileNotFound = 2;     // ERROR_FILE_NOT_FOUND
    static constexpr std::int32_t ErrorInvalidHandle = 6;    // ERROR_INVALID_HANDLE
    static constexpr std::int32_t ErrorMoreData = 234;       // ERROR_MORE_DATA

    virtual ~Platform() = default;

    // The engine library's file name ("libvlc.dll", "libvlc.so") and the
    // separator that joins a directory to a name.
    virtual std::string EngineLibraryName() const = 0;
    virtual char PathSeparator() const = 0;

    // Registry below HKEY_LOCAL_MACHINE; zero means success, as in Win32.
    // QueryKeyValue fills at most `size` bytes of `data` and sets `type`;
    // a value that does not fit gives a non-zero answer.
    virtual std::int32_t OpenMachineKey(const std::string& subKey, std::uint32_t access,
                                        RegistryKey& key) = 0;
    virtual std::int32_t QueryKeyValue(RegistryKey key, const std::string& name,
                                       std::uint32_t& type, unsigned char* data,
                                       std::uint32_t& size) = 0;
    virtual void CloseKey(RegistryKey key) = 0;

    // First entry that matches a path or a wildcard pattern, every kind of
    // entry accepted; nullptr when nothing matched. Every search that
    // returned a handle is ended with EndSearch.
    virtual SearchHandle FindFirstEntry(const std::string& pattern, FoundEntry& entry) = 0;
    virtual void EndSearch(SearchHandle search) = 0;

    // False when the current directory could not be read whole.
    virtual bool ReadCurrentDirectory(std::string& directory) = 0;
    virtual bool ChangeCurrentDirectory(const std::string& directory) = 0;
    // `path` made absolute against the current directory; unchanged when it
    // is absolute already or cannot be resolved.
    virtual std::string FullPath(const std::string& path) = 0;

    // Library loading: nullptr on failure, with LastErrorNumber telling why.
    virtual ModuleHandle LoadModule(const std::string& path) = 0;
    virtual std::uint32_t LastErrorNumber() = 0;
    virtual ProcAddress FindExport(ModuleHandle module, const char* name) = 0;

    // A modal box owned by no window, with an error icon and one OK button;
    // returns once the user has dismissed it.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
    virtual void SleepMilliseconds(std::uint32_t milliseconds) = 0;

    // UTF-16 to the ANSI code page; unrepresentable characters become the
    // platform's default character.
    virtual std::string WideToAnsi(const std::u16string& text) = 0;
};

// The operating system's own platform; each platform layer defines it.
Platform& SystemPlatform();
// The process-wide platform: the operating system's own unless a test has
// installed another.
Platform& CurrentPlatform();
// Makes `platform` the process-wide one (nullptr: the operating system's
// again) and returns the one it replaces.
Platform* InstallPlatform(Platform* platform);

}  // namespace corvane
