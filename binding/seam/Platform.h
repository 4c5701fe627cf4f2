// Private to the binding's build (neither installed nor exported): the seam
// between the binding's logic and the operating system. The logic calls only
// these operations, so tests can put a fake platform in place. Method names
// avoid the Win32 ones: windows.h turns those into macros.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

/// The operating-system operations that the binding's logic uses, and
/// nothing else of the system. Derive from it to put a fake platform in
/// place (InstallPlatform()); the numbers and answers are Win32's on every
/// platform.
///
/// The binding calls a platform on the thread that loads the engine, and
/// ShowErrorBox() and SleepMilliseconds() on any thread that reaches them.
class Platform {
public:
    using RegistryKey = void*;       ///< an open registry key
    using SearchHandle = void*;      ///< a directory search in progress
    using ModuleHandle = void*;      ///< a loaded library
    using DirectoryHandle = void*;   ///< a remembered current directory
    using ProcAddress = void (*)();  ///< an export, untyped (corvane::ProcAddress)

    /// The attribute bit of a directory, as FoundEntry::attributes has it.
    static constexpr std::uint32_t DirectoryAttribute = 0x10;
    /// What a directory search found.
    struct FoundEntry {
        std::uint32_t attributes = 0;  ///< Win32 attribute bits (DirectoryAttribute)
        std::string name;              ///< bare name, no directory part
        /// Whether the entry is a directory.
        bool IsDirectory() const { return (attributes & DirectoryAttribute) != 0; }
    };

    static constexpr std::uint32_t KeyRead = 0x20019;      ///< access right KEY_READ
    static constexpr std::uint32_t StringValue = 1;        ///< value type REG_SZ
    static constexpr std::uint32_t ExpandStringValue = 2;  ///< value type REG_EXPAND_SZ
    static constexpr std::uint32_t BinaryValue = 3;        ///< value type REG_BINARY
    static constexpr std::uint32_t NumberValue = 4;        ///< value type REG_DWORD
    static constexpr std::int32_t ErrorFileNotFound = 2;   ///< answer ERROR_FILE_NOT_FOUND
    static constexpr std::int32_t ErrorInvalidHandle = 6;  ///< answer ERROR_INVALID_HANDLE
    static constexpr std::int32_t ErrorMoreData = 234;     ///< answer ERROR_MORE_DATA

    virtual ~Platform() = default;

    /// The engine library's file name: "libvlc.dll", "libvlc.so".
    virtual std::string EngineLibraryName() const = 0;
    /// The separator that joins a directory to a name: '\' or '/'.
    virtual char PathSeparator() const = 0;

    /// Opens `subKey` below HKEY_LOCAL_MACHINE with `access`; zero means
    /// success, as in Win32, and sets `key`.
    virtual std::int32_t OpenMachineKey(const std::string& subKey, std::uint32_t access,
                                        RegistryKey& key) = 0;
    /// Reads value `name` of `key`: fills at most `size` bytes of `data` and
    /// sets `type` and `size`; zero means success. A value that does not fit
    /// gives a non-zero answer.
    virtual std::int32_t QueryKeyValue(RegistryKey key, const std::string& name,
                                       std::uint32_t& type, unsigned char* data,
                                       std::uint32_t& size) = 0;
    /// Closes a key that OpenMachineKey() opened.
    virtual void CloseKey(RegistryKey key) = 0;

    /// The first entry that matches a path or a wildcard pattern, every kind
    /// of entry accepted; nullptr when nothing matched. Every search that
    /// returned a handle is ended with EndSearch().
    virtual SearchHandle FindFirstEntry(const std::string& pattern, FoundEntry& entry) = 0;
    /// Ends a search that FindFirstEntry() began.
    virtual void EndSearch(SearchHandle search) = 0;

    /// The process's current directory, held so that
    /// RestoreCurrentDirectory() can make it current again also once it has
    /// been removed or when its path is longer than the system takes; nullptr
    /// when it cannot be held. Every handle returned is given back with
    /// ForgetCurrentDirectory().
    virtual DirectoryHandle RememberCurrentDirectory() = 0;
    /// Makes a remembered directory current again; false on failure.
    virtual bool RestoreCurrentDirectory(DirectoryHandle directory) = 0;
    /// Releases a handle that RememberCurrentDirectory() gave.
    virtual void ForgetCurrentDirectory(DirectoryHandle directory) = 0;
    /// Makes `directory` the process's current directory; false on failure.
    virtual bool ChangeCurrentDirectory(const std::string& directory) = 0;
    /// Sets `full` to `path` made absolute against the current directory (to
    /// `path` itself when it is absolute already). False, `full` untouched,
    /// when a relative path cannot be made absolute: the current directory
    /// cannot be read, or the result would be longer than the loader takes.
    virtual bool FullPath(const std::string& path, std::string& full) = 0;

    /// Loads a library by full path or bare name; nullptr on failure, with
    /// LastErrorNumber() telling why.
    virtual ModuleHandle LoadModule(const std::string& path) = 0;
    /// The error number of the last failed LoadModule().
    virtual std::uint32_t LastErrorNumber() = 0;
    /// The export `name` of `module`, or nullptr.
    virtual ProcAddress FindExport(ModuleHandle module, const char* name) = 0;

    /// A modal box owned by no window, with an error icon and one OK button;
    /// returns once the user has dismissed it.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
    /// Blocks the calling thread for `milliseconds`.
    virtual void SleepMilliseconds(std::uint32_t milliseconds) = 0;

    /// UTF-16 to the ANSI code page; unrepresentable characters become the
    /// platform's default character.
    virtual std::string WideToAnsi(const std::u16string& text) = 0;
};

/// The operating system's own platform; each platform layer defines it.
Platform& SystemPlatform();

/// The process-wide platform: the operating system's own unless another has
/// been installed.
Platform& CurrentPlatform();

/// Makes `platform` the process-wide one (nullptr: the operating system's
/// again) and returns the one it replaces, never nullptr, so that
/// InstallPlatform(previous) puts it back.
///
/// For tests and start-up: not thread-safe; no other thread may use the
/// binding meanwhile. The platform must outlive its use.
Platform* InstallPlatform(Platform* platform);

}  // namespace corvane
