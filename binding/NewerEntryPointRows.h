// Private to the binding: the version groups and the rows of
// NewerEntryPoints.def as compile-time data, and ForEachNewerRow, the one
// walk over the second table's slots that its resolution and introspection
// use. Everything here is generated from the list; no name is written twice.
#pragma once

#include <corvane/NewerEntryPointTable.h>

#include "EntryPointRows.h"

#include <cstddef>
#include <iterator>

namespace corvane::detail {

// The second table's version groups, in ascending order: name, packed
// threshold (as EngineVersion is packed), its version text and how many rows
// of NewerEntryPoints.def it has.
#define CORVANE_NEWER_GROUPS(GROUP)      \
    GROUP(V2_2_0, 0x020200, "2.2.0", 15) \
    GROUP(V3_0_0, 0x030000, "3.0.0", 47)

enum class NewerGroup {
#define CORVANE_GROUP(name, threshold, version, rows) name,
    CORVANE_NEWER_GROUPS(CORVANE_GROUP)
#undef CORVANE_GROUP
};

inline constexpr GroupInfo NewerGroups[] = {
#define CORVANE_GROUP(name, threshold, version, rows) {threshold, version, rows},
    CORVANE_NEWER_GROUPS(CORVANE_GROUP)
#undef CORVANE_GROUP
};

constexpr const GroupInfo& NewerGroupOf(NewerGroup group) {
    return NewerGroups[static_cast<std::size_t>(group)];
}

// Row numbers in the list's order.
enum NewerRowNumber : std::size_t {
#define CORVANE_NEWER_ENTRY(group, name, result, parameters) NewerRow_##name,
#include <corvane/NewerEntryPoints.def>
#undef CORVANE_NEWER_ENTRY
    NewerRowCount
};

struct NewerRowInfo {
    const char* name;
    NewerGroup group;
};

inline constexpr NewerRowInfo NewerRows[NewerRowCount] = {
#define CORVANE_NEWER_ENTRY(group, name, result, parameters) {#name, NewerGroup::group},
#include <corvane/NewerEntryPoints.def>
#undef CORVANE_NEWER_ENTRY
};

// Each group has the rows the group table says, in one run, the groups in
// ascending order, and each threshold spells its version text.
constexpr bool NewerRowsWellFormed() {
    std::size_t total = 0;
    for (std::size_t g = 0; g < std::size(NewerGroups); ++g) {
        std::size_t rows = 0;
        for (const NewerRowInfo& row : NewerRows)
            rows += static_cast<std::size_t>(row.group) == g ? 1 : 0;
        if (rows != NewerGroups[g].rows) return false;
        if (PackVersionText(NewerGroups[g].version) != NewerGroups[g].threshold) return false;
        if (g > 0 && NewerGroups[g].threshold <= NewerGroups[g - 1].threshold) return false;
        total += rows;
    }
    for (std::size_t i = 1; i < NewerRowCount; ++i)
        if (NewerRows[i].group < NewerRows[i - 1].group) return false;
    return total == NewerRowCount;
}

static_assert(NewerRowCount == 62, "the second table has 62 entry points");
static_assert(NewerRowsWellFormed(),
              "each group has the rows the group table says, groups ascending, "
              "thresholds ascending and matching the version texts");

// Calls visit(row, NewerEntryPoints.<name>) for every row in the list's order.
template <class Visitor>
void ForEachNewerRow(Visitor&& visit) {
#define CORVANE_NEWER_ENTRY(group, name, result, parameters) \
    visit(std::size_t{NewerRow_##name}, NewerEntryPoints.name);
#include <corvane/NewerEntryPoints.def>
#undef CORVANE_NEWER_ENTRY
}

// Fills every slot of the second table whose version EngineVersion reaches
// with the engine's export of that name (null where it has none), and sets
// the others to null. Leaves EngineLastError as it is. The last stage of a
// successful LoadEngineLibrary.
void ResolveNewerEntryPoints();

}  // namespace corvane::detail
