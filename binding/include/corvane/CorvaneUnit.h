// Corvane: finds, loads and version-checks the libVLC engine at run time and
// fills a table of its entry points. Nothing here links against libVLC.
#pragma once

#include <corvane/Platform.h>
#include <corvane/libvlc_types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane {

// --- text conversion -------------------------------------------------------

// UTF-16 to UTF-8. A high surrogate followed by a low one becomes the 4-byte
// form of its code point; any other unit, unpaired surrogates included, is
// encoded on its own (at most 3 bytes), so every UTF-16 text round-trips.
void WideToUtf8(const std::u16string& text, std::string& result);
// UTF-8 to UTF-16. Stops at the first malformed byte, keeping what came
// before; overlong and surrogate forms are accepted, a 4-byte form of
// U+10000..U+10FFFF becomes its surrogate pair, other 4- to 6-byte forms "?".
void Utf8ToWide(const std::string& bytes, std::u16string& result);

// --- binding state, process-wide --------------------------------------------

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

// --- the entry-point table --------------------------------------------------

// One member per entry point, named exactly after it, typed with its C
// signature. The process-wide instance starts zero-filled: every slot null.
struct EntryPointTable {
#define CORVANE_ENTRY(group, name, result, parameters, fallback) result(*name) parameters;
#include "EntryPoints.def"
#undef CORVANE_ENTRY
};
extern EntryPointTable EntryPoints;

namespace detail {
// Looks `name` up in the loaded engine; on a miss, names it in EngineLastError.
ProcAddress FindEntryPoint(const char* name);
}  // namespace detail

template <class Slot>
bool ResolveEntryPoint(Slot& slot, const char* name) {
    // The result is stored even when null: a miss replaces a fallback routine.
    slot = reinterpret_cast<Slot>(detail::FindEntryPoint(name));
    return slot != nullptr;
}

void ResetEntryPoints(bool force);
void ReportMissingVersion(const std::string& name, const std::string& version);

using NativeWindow = std::uintptr_t;    // HWND on Windows, X11 window id on Linux
void SetPlayerWindow(libvlc_media_player_t* player, NativeWindow window);

// --- introspection, in resolution order (libvlc_get_version first) ----------

enum class SlotState { Null, Engine, Fallback };
std::size_t EntryPointCount();
const char* EntryPointName(std::size_t index);
const char* EntryPointVersion(std::size_t index);   // "" for the version query and ungated rows
SlotState EntryPointState(std::size_t index);

}  // namespace corvane
