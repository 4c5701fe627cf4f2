// The table of the engine's entry points, generated from EntryPoints.def: its
// slots, their resolution and reset, the fallback routines' message, the
// player window, and introspection over the rows.
#pragma once

#include <corvane/Platform.h>
#include <corvane/libvlc_types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane {

// One member per entry point, named exactly after it, typed with its C
// signature. The process-wide instance starts zero-filled: every slot null.
struct EntryPointTable {
#define CORVANE_ENTRY(group, name, result, parameters, fallback) result(*name) parameters;
#include <corvane/EntryPoints.def>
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
