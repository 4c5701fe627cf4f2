// The binding state, finding and loading the engine library, the version
// check and filling both tables as far as the version reaches. Every
// operating-system access goes through CurrentPlatform().
#include <corvane/EngineLoader.h>
#include <corvane/EntryPointTable.h>
#include <corvane/TextConversion.h>
#include "Platform.h"

#include "EngineInstallation.h"
#include "EntryPointRows.h"
#include "Lasting.h"

#include <cstring>
#include <type_traits>

namespace corvane {

// --- binding state ------------------------------------------------------------
// In place before any other initialisation runs (see Lasting.h), and the
// texts are never destroyed, so a caller after main still finds them.

namespace {

CORVANE_LASTING detail::Lasting<std::string> engineDirectory;
CORVANE_LASTING detail::Lasting<std::string> engineFileName;
CORVANE_LASTING detail::Lasting<std::string> engineVersionText;
CORVANE_LASTING detail::Lasting<std::string> engineLastError;

}  // namespace

constinit void* EngineHandle = nullptr;
constinit std::string& EngineDirectory = engineDirectory.value;
constinit std::string& EngineFileName = engineFileName.value;
constinit std::string& EngineVersionText = engineVersionText.value;
constinit std::int32_t EngineVersion = 0;
constinit std::string& EngineLastError = engineLastError.value;

namespace {

// Binding end: empties the four texts; EngineHandle and EngineVersion stay,
// and the library is not unloaded. The texts stay usable afterwards.
struct BindingFinalization {
    constexpr BindingFinalization() = default;
    ~BindingFinalization() {
        EngineLastError.clear();
        EngineVersionText.clear();
        EngineFileName.clear();
        EngineDirectory.clear();
    }
};
constinit BindingFinalization bindingFinalization;

constexpr std::uint32_t InstallBufferSize = 2048;

// One search for `pattern`, ended at once; the first match, if any.
bool FindFirst(const std::string& pattern, Platform::FoundEntry& entry) {
    Platform& platform = CurrentPlatform();
    const Platform::SearchHandle search = platform.FindFirstEntry(pattern, entry);
    if (search == nullptr) return false;
    platform.EndSearch(search);
    return true;
}

}  // namespace

// --- finding the library --------------------------------------------------------

std::string ReadInstallDirectory() {
    std::string result;
    Platform& platform = CurrentPlatform();
    Platform::RegistryKey key = nullptr;
    if (platform.OpenMachineKey(installation::Key, Platform::KeyRead, key) != 0) return result;

    unsigned char buffer[InstallBufferSize] = {};
    std::uint32_t size = InstallBufferSize;
    std::uint32_t type = Platform::StringValue;
    if (platform.QueryKeyValue(key, installation::DirectoryValue, type, buffer, size) == 0 &&
        type == Platform::StringValue) {
        // Up to the first zero byte; a value that fills the whole buffer
        // without one is taken whole, never read past the buffer.
        const void* zero = std::memchr(buffer, 0, InstallBufferSize);
        const std::size_t length =
            zero != nullptr ? static_cast<const unsigned char*>(zero) - buffer : InstallBufferSize;
        result.assign(reinterpret_cast<const char*>(buffer), length);
    }
    platform.CloseKey(key);  // whatever the query gave; its result is ignored
    return result;
}

bool FileFound(const std::string& path) {
    Platform::FoundEntry entry;
    return FindFirst(path, entry) && !entry.IsDirectory();
}

bool DirectoryFound(const std::string& path) {
    Platform::FoundEntry entry;
    return FindFirst(path, entry) && entry.IsDirectory();
}

std::string ChooseLibraryFileName(const std::string& directory) {
    if (!DirectoryFound(directory)) return {};
    Platform& platform = CurrentPlatform();
    const std::string name = platform.EngineLibraryName();
    const std::string path = directory + platform.PathSeparator() + name;
    if (FileFound(path)) return name;
    Platform::FoundEntry entry;  // the first match of any kind, directories included
    if (FindFirst(installation::VersionedLibraryPattern(path), entry)) return entry.name;
    return {};
}

// --- version ----------------------------------------------------------------------

std::int32_t ReadVersionNumber(const char*& cursor) {
    if (cursor == nullptr) return 0;
    // Unsigned arithmetic wraps modulo 2^32, which 256 divides: the low 8
    // bits stay those of the run's full decimal value, however long it is.
    std::uint32_t value = 0;
    while (*cursor >= '0' && *cursor <= '9') {
        value = value * 10u + static_cast<std::uint32_t>(*cursor - '0');
        ++cursor;
    }
    if (*cursor == '.') ++cursor;
    return static_cast<std::int32_t>(value);  // modular since C++20
}

// --- loading -----------------------------------------------------------------------

namespace {

// The engine's own directory is current while the library loads, so that the
// libraries beside it are found, and the caller's is current again after.
Platform::ModuleHandle LoadFromEngineDirectory(Platform& platform, char separator) {
    // A directory that cannot be held, or cannot be made current again, is
    // never left: going back to it once before leaving proves the way back.
    const Platform::DirectoryHandle previous = platform.RememberCurrentDirectory();
    const bool leave = previous != nullptr && platform.RestoreCurrentDirectory(previous);

    // A relative directory names a place below the caller's current
    // directory, not below the engine directory about to become current, so
    // the library is named by the full path made before the change. Where
    // there is none the loader takes (the caller's directory is gone or too
    // deep), it is named from the directory current while it loads.
    const std::string joined = EngineDirectory + separator + EngineFileName;
    std::string library;
    const bool full = platform.FullPath(joined, library);
    const bool changed = leave && platform.ChangeCurrentDirectory(EngineDirectory);
    if (!full) library = changed ? std::string(".") + separator + EngineFileName : joined;

    const Platform::ModuleHandle module = platform.LoadModule(library);
    if (leave) platform.RestoreCurrentDirectory(previous);  // a failure here is not reported
    if (previous != nullptr) platform.ForgetCurrentDirectory(previous);
    return module;
}

// Every row after the version query, in resolution order: the ungated ones,
// then each version group whose threshold EngineVersion reaches. Stops at the
// first missing entry point (its slot null, EngineLastError naming it) or at
// the first threshold not reached, which is no failure.
void ResolveRowsForVersion() {
    const auto version = static_cast<std::uint32_t>(EngineVersion);
    detail::ForEachRow([version](auto row, auto& slot) {
        constexpr detail::RowInfo info = detail::Rows[row];
        if constexpr (row == detail::Row_libvlc_get_version) {
            return true;  // resolved before the version check
        } else {
            if constexpr (detail::IsGated(info) && detail::StartsGroup(row)) {
                if (version < info.since) return false;
            }
            return ResolveEntryPoint(slot, info.name);
        }
    });
}

// Every slot of the second table whose version EngineVersion reaches gets
// the engine's export of that name (null where it has none), the others
// null. Leaves EngineLastError as it is. An engine older than a row's
// version gets null there even if it exports the name: what it exports
// under that name need not be the later function.
void ResolveNewerRowsForVersion() {
    const auto version = static_cast<std::uint32_t>(EngineVersion);
    detail::ForEachNewerRow([version](std::size_t row, auto& slot) {
        using Slot = std::remove_reference_t<decltype(slot)>;
        const bool reached = version >= detail::NewerRows[row].since;
        slot = reinterpret_cast<Slot>(reached ? FindEngineExport(detail::NewerRows[row].name)
                                              : nullptr);
    });
}

}  // namespace

void LoadEngineLibrary(const std::string& directory) {
    if (EngineHandle != nullptr) return;  // loaded once per process, never unloaded
    Platform& platform = CurrentPlatform();
    const char separator = platform.PathSeparator();

    EngineLastError.clear();
    EngineDirectory = directory;
    EngineFileName = ChooseLibraryFileName(directory);
    while (!EngineDirectory.empty() && EngineDirectory.back() == separator)
        EngineDirectory.pop_back();

    if (!EngineDirectory.empty()) {
        EngineHandle = LoadFromEngineDirectory(platform, separator);
    } else {
        // Nothing but separators: the name alone, as the system's loader searches for it.
        EngineHandle = platform.LoadModule(EngineFileName);
    }

    if (EngineHandle == nullptr) {
        EngineLastError = "Library not found " + platform.EngineLibraryName() +
                          ", GetLastError() = " + std::to_string(platform.LastErrorNumber());
        return;
    }

    // Every gated slot holds its fallback routine until its group resolves.
    ResetEntryPoints(true);
    if (!ResolveEntryPoint(EntryPoints.libvlc_get_version, "libvlc_get_version")) return;

    // The text is kept in the ANSI code page; the number is read from the
    // engine's own bytes.
    const char* const text = EntryPoints.libvlc_get_version();
    std::u16string wide;
    Utf8ToWide(text != nullptr ? std::string(text) : std::string(), wide);
    EngineVersionText = platform.WideToAnsi(wide);

    const char* cursor = text;
    const std::uint32_t major = static_cast<std::uint32_t>(ReadVersionNumber(cursor)) & 0xFFu;
    const std::uint32_t minor = static_cast<std::uint32_t>(ReadVersionNumber(cursor)) & 0xFFu;
    const std::uint32_t patch = static_cast<std::uint32_t>(ReadVersionNumber(cursor)) & 0xFFu;
    EngineVersion = static_cast<std::int32_t>(major << 16 | minor << 8 | patch);

    if (static_cast<std::uint32_t>(EngineVersion) < detail::OldestEngine) {
        EngineLastError = "Current libvlc version: " + std::to_string(major) + "." +
                          std::to_string(minor) + "." + std::to_string(patch) +
                          ", minimum supported version is 1.0.0";
        return;
    }
    ResolveRowsForVersion();
    if (EngineLastError.empty()) ResolveNewerRowsForVersion();
}

void LoadEngineFromInstallation() {
    if (EngineHandle == nullptr) LoadEngineLibrary(ReadInstallDirectory());
}

}  // namespace corvane
