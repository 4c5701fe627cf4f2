// Private to the binding: the rows of EntryPoints.def as compile-time data,
// and ForEachRow, the one walk over the table's slots in resolution order
// that the reset, the gated resolution and the introspection all use.
// Everything here is generated from the list; no name is written twice.
#pragma once

#include <corvane/CorvaneUnit.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace corvane::detail {

enum class Group { Query, Ungated, V1_1_0, V1_1_1, V1_1_5, V2_0_0, V2_1_0 };
enum class FallbackResult { None, Void, Zero, MinusOne };

constexpr bool IsGated(Group group) { return group > Group::Ungated; }

// Packed thresholds (major << 16 | minor << 8 | patch), compared unsigned.
constexpr std::uint32_t GroupThreshold(Group group) {
    switch (group) {
        case Group::Query: return 0;
        case Group::Ungated: return 0x010000;
        case Group::V1_1_0: return 0x010100;
        case Group::V1_1_1: return 0x010101;
        case Group::V1_1_5: return 0x010105;
        case Group::V2_0_0: return 0x020000;
        case Group::V2_1_0: return 0x020100;
    }
    return 0;
}

// The version text that a group's fallback routines name; "" for the rest.
constexpr const char* GroupVersion(Group group) {
    switch (group) {
        case Group::Query:
        case Group::Ungated: return "";
        case Group::V1_1_0: return "1.1.0";
        case Group::V1_1_1: return "1.1.1";
        case Group::V1_1_5: return "1.1.5";
        case Group::V2_0_0: return "2.0.0";
        case Group::V2_1_0: return "2.1.0";
    }
    return "";
}

// Row numbers in resolution order: Row_libvlc_get_version is 0.
enum RowNumber : std::size_t {
#define CORVANE_ENTRY(group, name, result, parameters, fallback) Row_##name,
#include "EntryPoints.def"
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
#include "EntryPoints.def"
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

static_assert(RowCount == 246, "the table has 246 entry points");
static_assert(CountRows(Group::Query) == 1 && Row_libvlc_get_version == 0,
              "the version query comes first, alone");
static_assert(CountRows(Group::Ungated) == 177);
static_assert(CountRows(Group::V1_1_0) == 31);
static_assert(CountRows(Group::V1_1_1) == 10);
static_assert(CountRows(Group::V1_1_5) == 1);
static_assert(CountRows(Group::V2_0_0) == 15);
static_assert(CountRows(Group::V2_1_0) == 11);
static_assert(CountRows(FallbackResult::MinusOne) == 7);
static_assert(CountRows(FallbackResult::Zero) == 18 + 2 + 1);
static_assert(CountRows(FallbackResult::Void) == 40);
static_assert(RowsWellFormed(), "groups ascending, fallbacks exactly on gated rows");
static_assert(std::string_view(Rows[RowCount - 1].name) == "libvlc_log_set_file");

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
#include "EntryPoints.def"
#undef CORVANE_ENTRY
    return true;
}

}  // namespace corvane::detail
