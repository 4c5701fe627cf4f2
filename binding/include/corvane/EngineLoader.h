/// @file
/// The binding's process-wide state, and finding, loading and
/// version-checking the engine library.
///
/// Loading is meant for start-up and is not thread-safe: load once, on one
/// thread, before any other thread reads the state or calls through the
/// table. Afterwards the state is only read and may be read from any thread.
///
/// The state is in place before any other initialisation of the program runs
/// and is never destroyed: the binding may be used at any point of the
/// program's life, from a global constructor before main to a global
/// destructor after it.
#pragma once

#include <corvane/Export.h>

#include <cstdint>
#include <string>

namespace corvane {

/// Module handle of the loaded engine library; nullptr while none is loaded.
/// Once set it stays until the process ends: the library is never unloaded.
CORVANE_EXPORT extern void* EngineHandle;
/// The directory given to the last load attempt that ran, trailing path
/// separators removed (ANSI text: bytes in the system's code page).
CORVANE_EXPORT extern std::string& EngineDirectory;
/// The library file name (no directory part) chosen in EngineDirectory; may
/// be empty.
CORVANE_EXPORT extern std::string& EngineFileName;
/// The engine's own version text (libvlc_get_version), in the system's code
/// page.
CORVANE_EXPORT extern std::string& EngineVersionText;
/// The engine's version packed as major << 16 | minor << 8 | patch, each
/// component cut to 8 bits; 0 until an engine has answered.
CORVANE_EXPORT extern std::int32_t EngineVersion;
/// The text of the failure that ended the last load attempt; empty means none.
/// Empty after a load means the engine is usable: no slot of the table is null.
CORVANE_EXPORT extern std::string& EngineLastError;

/// Loads the engine from the installation directory that the registry names
/// (ReadInstallDirectory()), unless an engine is loaded already.
///
/// The outcome is in the state above: test EngineLastError before using the
/// table. Meant for start-up; not thread-safe.
CORVANE_EXPORT void LoadEngineFromInstallation();

/// Loads the engine library from `directory` (absolute, or relative to the
/// current directory), checks its version (1.0.0 at least) and fills the
/// table as far as the version allows. Does nothing while an engine is
/// loaded.
///
/// The outcome is in EngineHandle and EngineLastError. Meant for start-up;
/// not thread-safe: it changes the process's current directory while the
/// library loads.
CORVANE_EXPORT void LoadEngineLibrary(const std::string& directory);

/// The registered installation directory: `InstallDir` below
/// `HKEY_LOCAL_MACHINE\Software\VideoLAN\VLC` (on Linux read from a `.reg`
/// file, see README); empty when there is none. Reads; changes nothing.
CORVANE_EXPORT std::string ReadInstallDirectory();

/// The bare file name of the engine library in `directory` (the platform's
/// engine name, or else the first entry that matches it followed by ".*");
/// empty when there is none. Reads; changes nothing.
CORVANE_EXPORT std::string ChooseLibraryFileName(const std::string& directory);

/// Whether an entry exists for `path` and is not a directory.
CORVANE_EXPORT bool FileFound(const std::string& path);

/// Whether an entry exists for `path` and is a directory.
CORVANE_EXPORT bool DirectoryFound(const std::string& path);

/// Reads one version component: the decimal digits at `cursor`, then at most
/// one ".". Advances `cursor` past what it read; a null cursor gives 0 and
/// stays null. Thread-safe: it touches nothing but its argument.
CORVANE_EXPORT std::int32_t ReadVersionNumber(const char*& cursor);

}  // namespace corvane
