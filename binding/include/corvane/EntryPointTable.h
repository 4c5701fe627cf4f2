/// @file
/// The table of the engine's entry points, generated from EntryPoints.def: its
/// slots, their resolution and reset, and introspection over the rows. It also
/// includes ReportMissingVersion.h and SetPlayerWindow.h, so that the code
/// that includes this header gets their declarations too.
///
/// The table is written only while the engine loads (LoadEngineLibrary(), at
/// start-up, not thread-safe) and only read afterwards. A call through a slot
/// is then as thread-safe as the engine's own function: see libVLC's
/// documentation of each. A fallback routine blocks its caller's thread in a
/// modal box.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/Export.h>
#include <corvane/ReportMissingVersion.h>
#include <corvane/SetPlayerWindow.h>
#include <corvane/libvlc_types.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane {

/// An export as the loader hands it over, before it is cast to its slot's type.
using ProcAddress = void (*)();

namespace detail {

/// The `missing` column of a row of EntryPoints.def and NewerEntryPoints.def:
/// what the slot holds where the engine is too old for the row.
enum class Missing {
    Fail,      ///< nothing: a missing one fails the load (Query and Ungated rows)
    Void,      ///< the stand-in routine, returning nothing
    Zero,      ///< the stand-in routine, returning 0, 0.0f or null
    MinusOne,  ///< the stand-in routine, returning -1
    Null       ///< null: the second table's rows, which have no stand-in
};

/// The packed version (as EngineVersion is packed) that a `since` token of
/// the lists names: "V2_1_0" is 0x020100; "Query" and "Ungated" 0.
constexpr std::int32_t GroupSince(const char* since) {
    if (since[0] != 'V') return 0;
    std::int32_t packed = 0;
    std::int32_t component = 0;
    for (const char* cursor = since + 1;; ++cursor) {
        if (*cursor >= '0' && *cursor <= '9') {
            component = component * 10 + (*cursor - '0');
            continue;
        }
        packed = packed << 8 | component;
        component = 0;
        if (*cursor == '\0') return packed;
    }
}

}  // namespace detail

/// One member per entry point of EntryPoints.def, named exactly after it and
/// typed with its C signature, in resolution order.
///
/// A slot holds null, the engine's own function, or (for the entry points
/// newer than 1.0.0) a fallback routine that shows which libVLC version the
/// call needs and returns a neutral result.
struct EntryPointTable {
/// @cond
// The members are the rows; the documentation shows the table, not each row.
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) result(*name) parameters;
#include <corvane/EntryPoints.def>
#undef CORVANE_ENTRY
    /// @endcond
};

/// The process-wide table. Every slot is null at process start; after a load
/// that left EngineLastError empty, every slot can be called.
CORVANE_EXPORT extern EntryPointTable EntryPoints;

/// Looks `name` up among the loaded engine's exports and stores the result in
/// `slot`, also when it is null; on a miss EngineLastError becomes
/// `Procedure "<name>" not found!`. Returns whether the engine exports the
/// name. Without a loaded engine every name counts as missing.
///
/// The untyped step of the template below. Meant for the loading road, like
/// it: not thread-safe.
CORVANE_EXPORT bool ResolveEntryPoint(ProcAddress& slot, const char* name);

/// Looks `name` up in the loaded engine and stores the result in `slot`, any
/// slot of the table, cast to its type; see the untyped overload.
template <class Slot>
bool ResolveEntryPoint(Slot& slot, const char* name) {
    ProcAddress address = nullptr;
    const bool found = ResolveEntryPoint(address, name);
    slot = reinterpret_cast<Slot>(address);
    return found;
}

/// The export `name` of the loaded engine, any export it has, also one that
/// the table does not list (such as libvlc_dialog_set_callbacks of newer
/// engines); nullptr when no engine is loaded, `name` is null or the engine
/// has no such export. Unlike ResolveEntryPoint() it leaves EngineLastError as
/// it is, so a function that only some engines have can be looked up and
/// used when it is there. Cast the result to the function's own type.
/// Safe from any thread once loading is over.
CORVANE_EXPORT ProcAddress FindEngineExport(const char* name);

/// Sets the version query and every ungated slot to null and every gated slot
/// to its fallback routine, and every slot of NewerEntryPoints to null. With
/// `force` false, does nothing while an engine is loaded. LoadEngineLibrary()
/// calls it; not thread-safe.
///
/// Called with `force` true after a load, it leaves the binding state as it
/// was (EngineHandle set, EngineLastError typically empty) but the table
/// emptied: an empty EngineLastError then no longer means that every slot can
/// be called, and LoadEngineLibrary() and LoadEngineFromInstallation() do
/// nothing while EngineHandle is set. To fill the table again, set EngineHandle
/// to nullptr and call LoadEngineLibrary() with the same directory: the
/// system's loader hands back the library that is still loaded, and the whole
/// load runs again.
CORVANE_EXPORT void ResetEntryPoints(bool force);

// --- introspection, in resolution order (libvlc_get_version first) ----------

/// What a slot of the table holds.
enum class SlotState {
    Null,     ///< nothing: not resolved (yet), or missing from the engine
    Engine,   ///< the engine's own function
    Fallback  ///< the fallback routine: the engine is older than the entry point
};

/// The number of rows of the table, as EntryPoints.def lists them. Thread-safe.
CORVANE_EXPORT std::size_t EntryPointCount();

/// The name of row `index`, in resolution order; nullptr past the last row.
/// Thread-safe.
CORVANE_EXPORT const char* EntryPointName(std::size_t index);

/// The libVLC version that row `index` needs ("1.1.0" … "2.1.0"); "" for the
/// version query and the ungated rows; nullptr past the last row. Thread-safe.
CORVANE_EXPORT const char* EntryPointVersion(std::size_t index);

/// What the slot of row `index` holds now; Null past the last row. Reads the
/// table: safe from any thread once loading is over.
CORVANE_EXPORT SlotState EntryPointState(std::size_t index);

/// The row of the entry point named `name`, in resolution order;
/// EntryPointCount() for a null name or one the table does not list.
/// Thread-safe.
CORVANE_EXPORT std::size_t EntryPointIndex(const char* name);

/// What the slot of the entry point named `name` holds now; Null for a null
/// name or one the table does not list. Reads the table: safe from any
/// thread once loading is over.
///
/// Takes a `const char*`, `char*` or `nullptr`. It is a template only so that
/// EntryPointState(0) still means row 0: beside the index overload, a plain
/// `const char*` one would make that call ambiguous.
template <class Name>
requires std::convertible_to<Name, const char*> SlotState EntryPointState(Name name) {
    return EntryPointState(EntryPointIndex(name));
}

}  // namespace corvane
