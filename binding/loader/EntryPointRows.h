// Private to the binding: the rows of EntryPoints.def and NewerEntryPoints.def
// as compile-time data, the checks that the lists are well formed, and the
// walks over each table's slots in the list's order that the reset, the
// resolution and the introspection use. Everything here is made from the
// rows: a version group is a run of rows with the same `since`, its
// threshold and version text are read from that name, and no count or name
// is written twice.
#pragma once

#include <corvane/EntryPointTable.h>
#include <corvane/NewerEntryPointTable.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace corvane::detail {

// The oldest engine accepted: the version of the ungated rows.
inline constexpr std::uint32_t OldestEngine = 0x010000;

// A row's version text, as the introspection hands it out: "2.1.0" for
// V2_1_0, "" for Query and Ungated.
struct VersionText {
    char text[12];
};
constexpr VersionText VersionTextOf(const char* since) {
    VersionText version{};
    if (since[0] != 'V') return version;
    std::size_t at = 0;
    for (const char* cursor = since + 1; *cursor != '\0' && at + 1 < sizeof version.text; ++cursor)
        version.text[at++] = *cursor == '_' ? '.' : *cursor;
    return version;
}

struct RowInfo {
    const char* name;
    const char* group;    // the `since` column as written: Query, Ungated, V1_1_0…
    std::uint32_t since;  // packed from it; 0 for Query and Ungated
    VersionText version;
    Missing missing;
};

#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing)                 \
    {#name, #since, static_cast<std::uint32_t>(GroupSince(#since)), VersionTextOf(#since), \
     Missing::missing},
inline constexpr RowInfo Rows[] = {
#include <corvane/EntryPoints.def>
};
inline constexpr RowInfo NewerRows[] = {
#include <corvane/NewerEntryPoints.def>
};
#undef CORVANE_ENTRY

// Row numbers in each list's order: Row_libvlc_get_version is 0.
enum RowNumber : std::size_t {
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) Row_##name,
#include <corvane/EntryPoints.def>
#undef CORVANE_ENTRY
    RowCount
};
enum NewerRowNumber : std::size_t {
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) NewerRow_##name,
#include <corvane/NewerEntryPoints.def>
#undef CORVANE_ENTRY
    NewerRowCount
};

constexpr bool IsGated(const RowInfo& row) { return row.since != 0; }

// Plain loops rather than std::string_view: GCC's sanitizer builds refuse
// string_view's searches in a constant expression.
constexpr bool SameText(const char* a, const char* b) {
    for (; *a != '\0' && *a == *b; ++a) ++b;
    return *a == *b;
}
constexpr std::size_t CountOf(const char* text, char wanted) {
    std::size_t count = 0;
    for (; *text != '\0'; ++text) count += *text == wanted ? 1 : 0;
    return count;
}

// True for the first row of a group: where its threshold is tested.
constexpr bool StartsGroup(std::size_t row) {
    return row == 0 || !SameText(Rows[row - 1].group, Rows[row].group);
}

// --- what the lists must hold --------------------------------------------------

constexpr bool IsStandIn(Missing missing) {
    return missing == Missing::Void || missing == Missing::Zero || missing == Missing::MinusOne;
}

// The groups ascend, so each threshold is tested once, in ascending order,
// and a group is one run of rows; a gated group's name is a full version.
template <std::size_t N>
constexpr bool GroupsAscend(const RowInfo (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0 && rows[i].since < rows[i - 1].since) return false;
        if (i > 0 && IsGated(rows[i]) && rows[i].since == rows[i - 1].since &&
            !SameText(rows[i].group, rows[i - 1].group))
            return false;
        if (IsGated(rows[i]) &&
            (CountOf(rows[i].version.text, '.') != 2 || rows[i].since <= OldestEngine))
            return false;
    }
    return true;
}

// The first table: the version query first and only there, the ungated rows
// (and it) fail the load when missing, every gated row has a stand-in.
constexpr bool FirstRowsWellFormed() {
    for (std::size_t i = 0; i < RowCount; ++i) {
        const RowInfo& row = Rows[i];
        if ((i == 0) != SameText(row.group, "Query")) return false;
        if (!IsGated(row) && !SameText(row.group, "Query") && !SameText(row.group, "Ungated"))
            return false;
        if (IsGated(row) ? !IsStandIn(row.missing) : row.missing != Missing::Fail) return false;
    }
    return true;
}

// The second table: every row gated and left null when missing.
constexpr bool NewerRowsWellFormed() {
    for (const RowInfo& row : NewerRows)
        if (!IsGated(row) || row.missing != Missing::Null) return false;
    return true;
}

static_assert(RowCount == 246, "the table has 246 entry points");
static_assert(GroupsAscend(Rows) && GroupsAscend(NewerRows),
              "rows grouped by version, the groups in ascending version, each named "
              "V<major>_<minor>_<patch>");
static_assert(FirstRowsWellFormed(),
              "EntryPoints.def: the version query first, Fail exactly on the Query and "
              "Ungated rows, a stand-in (Void, Zero, MinusOne) on every gated row");
static_assert(NewerRowsWellFormed(), "NewerEntryPoints.def: every row gated and Null");

// The introspection of either table: row `index`'s name and version text,
// nullptr past the last row; the index of the row named `name`, N for a null
// name or one the table does not list.
template <std::size_t N>
constexpr const char* RowName(const RowInfo (&rows)[N], std::size_t index) {
    return index < N ? rows[index].name : nullptr;
}
template <std::size_t N>
constexpr const char* RowVersion(const RowInfo (&rows)[N], std::size_t index) {
    return index < N ? rows[index].version.text : nullptr;
}
template <std::size_t N>
std::size_t RowNamed(const RowInfo (&rows)[N], const char* name) {
    if (name == nullptr) return N;
    std::size_t index = 0;
    while (index < N && std::strcmp(rows[index].name, name) != 0) ++index;
    return index;
}

template <std::size_t Row>
using RowTag = std::integral_constant<std::size_t, Row>;

// Calls visit(RowTag<Row>{}, EntryPoints.<name>) for every row in resolution
// order while it returns true; returns false when a visit ended the walk.
template <class Visitor>
bool ForEachRow(Visitor&& visit) {
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) \
    if (!visit(RowTag<Row_##name>{}, EntryPoints.name)) return false;
#include <corvane/EntryPoints.def>
#undef CORVANE_ENTRY
    return true;
}

// Calls visit(row, NewerEntryPoints.<name>) for every row in the list's order.
template <class Visitor>
void ForEachNewerRow(Visitor&& visit) {
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) \
    visit(std::size_t{NewerRow_##name}, NewerEntryPoints.name);
#include <corvane/NewerEntryPoints.def>
#undef CORVANE_ENTRY
}

}  // namespace corvane::detail
