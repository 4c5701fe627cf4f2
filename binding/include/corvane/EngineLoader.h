// The binding's process-wide state, and finding, loading and version-checking
// the engine library.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

extern void* EngineHandle;              // module handle, nullptr while none is loaded
extern std::string EngineDirectory;     // ANSI text (bytes)
extern std::string EngineFileName;
extern std::string EngineVersionText;
extern std::int32_t EngineVersion;      // packed major<<16 | minor<<8 | patch
extern std::string EngineLastError;     // empty: no failure

void LoadEngineFromInstallation();
void LoadEngineLibrary(const std::string& directory);
std::string ReadInstallDirectory();
std::string ChooseLibraryFileName(const std::string& directory);
bool FileFound(const std::string& path);
bool DirectoryFound(const std::string& path);
std::int32_t ReadVersionNumber(const char*& cursor);   // cursor may be nullptr

}  // namespace corvane
