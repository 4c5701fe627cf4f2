// Private to the binding: the version groups and the rows of EntryPoints.def
// as compile-time data, and ForEachRow, the one walk over the table's slots
// in resolution order that the reset, the gated resolution and the
// introspection all use.
// Everything here is generated from the list; no name is written twice.
#pragma once

#include <corvane/EntryPointTable.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <type_traits>

namespace corvane::detail {

// The version groups, in ascending order: name, packed threshold (major << 16
// | minor << 8 | patch, compared unsigned), the version text that the group's
// fallback routines name ("" for the rows without one), and how many rows of
// EntryPoints.def the group has. The Ungated threshold is the oldest engine
// accepted. A new group is one line here and its rows in EntryPoints.def.
#define CORVANE_GROUPS(GROUP)            \
    GROUP(Query, 0x000000, "", 1)        \
    GROUP(Ungated, 0x010000, "", 177)    \
    GROUP(V1_1_0, 0x010100, "1.1.0", 31) \
    GROUP(V1_1_1, 0x010101, "1.1.1", 10) \
    GROUP(V1_1_5, 0x010105, "1.1.5", 1)  \
    GROUP(V2_0_0, 0x020000, "2.0.0", 15) \
    GROUP(V2_1_0, 0x020100, "2.1.0", 11)

enum class Group {
#define CORVANE_GROUP(name, threshold, version, rows) name,
    CORVANE_GROUPS(CORVANE_GROUP)
#undef CORVANE_GROUP
};
enum class FallbackResult {
    None,
    Void,
    Zero,
    MinusOne
};

struct GroupInfo {
    std::uint32_t threshold;
    const char* version;
    std::size_t rows;
};

inline constexpr GroupInfo Groups[] = {
#define CORVANE_GROUP(name, threshold, version, rows) {threshold, version, rows},
    CORVANE_GROUPS(CORVANE_GROUP)
#undef CORVANE_GROUP
};

constexpr bool IsGated(Group group) { return group > Group::Ungated; }
constexpr std::uint32_t GroupThreshold(Group group) {
    return Groups[static_cast<std::size_t>(group)].threshold;
}
constexpr const char* GroupVersion(Group group) {
    return Groups[static_cast<std::size_t>(group)].version;
}

// Row numbers in resolution order: Row_libvlc_get_version is 0.
enum RowNumber : std::size_t {
#define CORVANE_ENTRY(group, name, result, parameters, fallback) Row_##name,
#include <corvane/EntryPoints.def>
#undef CORVANE_ENTRY
    RowCount
};

struct RowInfo {
    const char* name;
    Group group;
    FallbackResult fallback;
};

inline constexpr RowInfo Rows[RowCount] = {
#define CORVANE_ENTRY(group, name, result, parameters, fallback) \
    {#name, Group::group, FallbackResult::fallback},
#include <corvane/EntryPoints.def>
#undef CORVANE_ENTRY
};

// --- what the list must hold ---------------------------------------------------

constexpr std::size_t CountRows(Group group) {
    std::size_t count = 0;
    for (const RowInfo& row : Rows) count += row.group == group ? 1 : 0;
    return count;
}
constexpr std::size_t CountRows(FallbackResult fallback) {
    std::size_t count = 0;
    for (const RowInfo& row : Rows) count += row.fallback == fallback ? 1 : 0;
    return count;
}
// Groups appear in ascending order, each in one run, so each threshold is
// tested once, in ascending order; and exactly the gated rows have a fallback.
constexpr bool RowsWellFormed() {
    for (std::size_t i = 0; i < RowCount; ++i) {
        if (i > 0 && Rows[i].group < Rows[i - 1].group) return false;
        if (IsGated(Rows[i].group) != (Rows[i].fallback != FallbackResult::None)) return false;
    }
    return true;
}

// A gated group's version text spells its threshold.
constexpr std::uint32_t PackVersionText(const char* text) {
    std::uint32_t packed = 0, part = 0;
    for (; *text != '\0'; ++text) {
        if (*text == '.') {
            packed = packed << 8 | part;
            part = 0;
        } else {
            part = part * 10 + static_cast<std::uint32_t>(*text - '0');
        }
    }
    return packed << 8 | part;
}
constexpr bool GroupsWellFormed() {
    std::size_t total = 0;
    for (std::size_t g = 0; g < std::size(Groups); ++g) {
        const Group group = static_cast<Group>(g);
        if (CountRows(group) != Groups[g].rows) return false;
        if (g > 0 && Groups[g].threshold <= Groups[g - 1].threshold) return false;
        if (IsGated(group) != (*Groups[g].version != '\0')) return false;
        if (IsGated(group) && PackVersionText(Groups[g].version) != Groups[g].threshold)
            return false;
        total += Groups[g].rows;
    }
    return total == RowCount;
}

static_assert(RowCount == 246, "the table has 246 entry points");
static_assert(Row_libvlc_get_version == 0, "the version query comes first");
static_assert(GroupsWellFormed(),
              "each group has the rows the group table says, thresholds ascend and "
              "match the version texts, exactly the gated groups have a version text");
static_assert(CountRows(FallbackResult::MinusOne) == 7);
// Zero: 18 integer or pointer results, 2 64-bit and 1 float.
static_assert(CountRows(FallbackResult::Zero) == 21);
static_assert(CountRows(FallbackResult::Void) == 40);
static_assert(RowsWellFormed(), "groups ascending, fallbacks exactly on gated rows");
static_assert(std::string_view(Rows[RowCount - 1].name) == "libvlc_log_set_file");

// The index of the row named `name` among `rows` (either table's); N for a
// null name or one they do not list.
template <class Row, std::size_t N>
std::size_t RowNamed(const Row (&rows)[N], const char* name) {
    if (name == nullptr) return N;
    std::size_t index = 0;
    while (index < N && std::strcmp(rows[index].name, name) != 0) ++index;
    return index;
}

// True for the first row of a group: where its threshold is tested.
constexpr bool StartsGroup(std::size_t row) {
    return row == 0 || Rows[row - 1].group != Rows[row].group;
}

template <std::size_t Row>
using RowTag = std::integral_constant<std::size_t, Row>;

// Calls visit(RowTag<Row>{}, EntryPoints.<name>) for every row in resolution
// order while it returns true; returns false when a visit ended the walk.
template <class Visitor>
bool ForEachRow(Visitor&& visit) {
#define CORVANE_ENTRY(group, name, result, parameters, fallback) \
    if (!visit(RowTag<Row_##name>{}, EntryPoints.name)) return false;
#include <corvane/EntryPoints.def>
#undef CORVANE_ENTRY
    return true;
}

}  // namespace corvane::detail
