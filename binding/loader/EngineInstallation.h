// Private to the binding: where an installed engine is recorded and what its
// library is called, shared by the loader and the platform layers.
#pragma once

#include <string>

namespace corvane::installation {

// The registry key below HKEY_LOCAL_MACHINE and the value that VLC's
// installer writes its directory to.
inline constexpr char Key[] = "Software\\VideoLAN\\VLC";
inline constexpr char DirectoryValue[] = "InstallDir";

// The engine library's file name on each system (EngineLibraryName()).
inline constexpr char WindowsLibrary[] = "libvlc.dll";
inline constexpr char PosixLibrary[] = "libvlc.so";

// When `library` (a directory joined to the file name) is not there, any
// file it starts with followed by a dot will do: libvlc.so.5 on Linux.
inline std::string VersionedLibraryPattern(const std::string& library) { return library + ".*"; }

}  // namespace corvane::installation
