/// @file
/// The second table: the engine's entry points newer than the table of
/// EntryPointTable.h (libVLC 2.2 and 3.0), generated from NewerEntryPoints.def,
/// and introspection over its rows.
///
/// Its slots have no stand-in. Each holds the engine's own function, or null
/// where the engine is older than the row's version or does not export it;
/// test a slot before calling it. A missing one is no failure of the load:
/// EngineLastError says nothing about this table.
///
/// Like the first table, it is written only while the engine loads
/// (LoadEngineLibrary(), at start-up, not thread-safe) and only read
/// afterwards; a call through a slot is as thread-safe as the engine's own
/// function.
#pragma once

#include <corvane/EntryPointTable.h>
#include <corvane/Export.h>
#include <corvane/libvlc_types.h>

#include <cstddef>
#include <type_traits>

namespace corvane {

/// One member per entry point of NewerEntryPoints.def, named exactly after it
/// and typed with its C signature, in the list's order.
struct NewerEntryPointTable {
/// @cond
// The members are the rows; the documentation shows the table, not each row.
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) result(*name) parameters;
#include <corvane/NewerEntryPoints.def>
#undef CORVANE_ENTRY
    /// @endcond
};

/// The process-wide second table. Every slot is null at process start and
/// after a load that failed; a successful load fills each slot the engine
/// has (see the file's description). ResetEntryPoints() empties it with the
/// first table.
CORVANE_EXPORT extern NewerEntryPointTable NewerEntryPoints;

namespace detail {

/// The table that has a row's slot, by the row's `missing` column: the
/// second table's rows are the Null ones.
template <Missing RowMissing>
using TableOf =
    std::conditional_t<RowMissing == Missing::Null, NewerEntryPointTable, EntryPointTable>;

}  // namespace detail

/// The number of rows of the second table. Thread-safe.
CORVANE_EXPORT std::size_t NewerEntryPointCount();

/// The name of row `index`; nullptr past the last row. Thread-safe.
CORVANE_EXPORT const char* NewerEntryPointName(std::size_t index);

/// The libVLC version that row `index` needs ("2.2.0" or "3.0.0");
/// nullptr past the last row. Thread-safe.
CORVANE_EXPORT const char* NewerEntryPointVersion(std::size_t index);

/// The row of the entry point named `name`; NewerEntryPointCount() for a null
/// name or one this table does not list (the rows of the first table
/// included). Thread-safe.
CORVANE_EXPORT std::size_t NewerEntryPointIndex(const char* name);

/// Whether the slot of row `index` holds the engine's function; false past
/// the last row. Reads the table: safe from any thread once loading is over.
CORVANE_EXPORT bool NewerEntryPointFound(std::size_t index);

}  // namespace corvane
