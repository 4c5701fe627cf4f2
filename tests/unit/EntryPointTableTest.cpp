// Against the fake platform: the table's reset, the gated
// resolution at every group boundary and with a missing entry point at every
// position, the fallback routines, SetPlayerWindow and the introspection.
#include "FakePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace corvane::test {
namespace {

using Calls = std::vector<std::string>;

// The rows as the list gives them; the tests check the table, its resolution
// and its stand-ins against these. (EntryPointLayoutTest checks the list itself
// against the rows recorded when the binding first shipped them.)
struct ListedRow {
    // `since` and `missing` hold the list's own tokens as text, so a version reads "V1_1_0" here
    // and not "1.1.0"; ExpectedGroups() does that conversion.
    std::string name, since, missing, type;  // type: "int64", "float" or ""
};
// Matches the exact type at compile time, so a plain int, an enumeration, a pointer and void give
// "". The list's result column and a slot's deduced return type both go through here, which makes
// the two comparable as text.
template <class R>
constexpr const char* TypeKind() {
    if constexpr (std::is_same_v<R, std::int64_t>) return "int64";
    else if constexpr (std::is_same_v<R, float>) return "float";
    else return "";
}
// Held in a function-local static because the sets of names further down are built during static
// initialisation and call this; the rows are then ready on first use.
const std::vector<ListedRow>& ListedRows() {
    static const std::vector<ListedRow> rows = {
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) \
    {#name, #since, #missing, TypeKind<result>()},
#include <corvane/EntryPoints.def>
#undef CORVANE_ENTRY
    };
    return rows;
}

// The version groups in the list's order: each a version text and its rows.
struct ExpectedGroup {
    // In dotted form, such as "1.1.0", to compare directly with EntryPointVersion() and with the
    // text of a fallback's box.
    std::string version;
    std::vector<std::string> names;
};
const std::vector<ExpectedGroup>& ExpectedGroups() {
    // One pass over the list, opening a group whenever `since` differs from the gated row before.
    // Rows of one version must therefore stand together: a version that came back later would open
    // a second group with the same text.
    static const std::vector<ExpectedGroup> groups = [] {
        std::vector<ExpectedGroup> made;
        std::string since;
        for (const ListedRow& row : ListedRows()) {
            // A token that does not begin with 'V' marks an ungated row, which belongs to no
            // group.
            if (row.since[0] != 'V') continue;
            if (row.since != since) {
                // "V1_1_0" loses its first character to give "1_1_0", and the replacement makes
                // that "1.1.0".
                std::string version = row.since.substr(1);
                std::replace(version.begin(), version.end(), '_', '.');
                made.push_back({version, {}});
                since = row.since;
            }
            // back() always has a group to give: `since` starts empty, so the first gated row
            // differs from it and opens one.
            made.back().names.push_back(row.name);
        }
        return made;
    }();
    return groups;
}

// Index into ExpectedGroups() of a gated entry point; -1 for the others.
int ExpectedGroupOf(const std::string& name) {
    for (std::size_t g = 0; g < ExpectedGroups().size(); ++g)
        for (const std::string& member : ExpectedGroups()[g].names)
            if (member == name) return static_cast<int>(g);
    // Callers rely on -1 being below every group index: `group < groupsResolved` then holds for
    // ungated rows even when no group is resolved.
    return -1;
}

// The fixed results of the fallback routines, by the list's missing column.
std::set<std::string> RowsWith(const std::string& missing, const std::string& type = "") {
    // An empty `type` leaves the return type out of the match, so RowsWith("Zero") also contains
    // the int64 and float rows that the two narrower sets pick out.
    std::set<std::string> names;
    for (const ListedRow& row : ListedRows())
        if (row.missing == missing && (type.empty() || row.type == type)) names.insert(row.name);
    return names;
}
const std::set<std::string> MinusOneResults = RowsWith("MinusOne");
const std::set<std::string> ZeroResults = RowsWith("Zero");
const std::set<std::string> Int64ZeroResults = RowsWith("Zero", "int64");
const std::set<std::string> FloatZeroResults = RowsWith("Zero", "float");

// --- calling a slot with arguments of no meaning -----------------------------------

enum class Result {
    // What a slot's call gave, reduced to what the list can promise. Void means that the slot
    // returns nothing, and Other is a value that is neither 0 nor -1, which no fallback is
    // expected to give.
    Void,
    Zero,
    MinusOne,
    Other
};

// Reduces a return value of whatever type to a Result. The test for -1 comes first; pointers skip
// it and are only compared with null, through R{}.
template <class R>
Result Classify(R value) {
    if constexpr (std::is_enum_v<R>) {
        // Only an enumeration with an enumerator for -1 can hold it.
        if (static_cast<long long>(value) == -1) return Result::MinusOne;
    } else if constexpr (std::is_arithmetic_v<R>) {
        // The cast gives -1 in the value's own type: -1.0f for a float, the largest value for an
        // unsigned integer.
        if (value == static_cast<R>(-1)) return Result::MinusOne;
    }
    return value == R{} ? Result::Zero : Result::Other;
}

// What calling a slot showed: the value's class, and the return type as deduced from the slot
// itself and not read from the list.
struct Outcome {
    Result result;
    const char* type;  // "int64", "float" or "" for other types
};

// Value-initialised arguments: null pointers, zero numbers.
template <class R, class... A>
Outcome Invoke(R (*slot)(A...)) {
    // A void call has no value to hand to Classify, so it needs a branch of its own. `if
    // constexpr` keeps the other branch from being instantiated for it.
    if constexpr (std::is_void_v<R>) {
        slot(A{}...);
        return {Result::Void, ""};
    } else {
        return {Classify(slot(A{}...)), TypeKind<R>()};
    }
}

// libvlc_printerr: a format and arguments.
template <class R>
Outcome Invoke(R (*slot)(const char*, ...)) {
    // The general overload cannot match a C variadic function, hence this one. The arguments fit
    // the format, so a routine that did format them would read valid values.
    return {Classify(slot("%d %s", 42, "args")), TypeKind<R>()};
}

// libvlc_vprinterr: a format and a real va_list.
template <class R>
R CallWithArguments(R (*slot)(const char*, std::va_list), const char* format, ...) {
    // A va_list can only be made inside a variadic function, which is why this helper stands
    // between the test and the slot. The result is kept in a variable because va_end must run
    // before the return.
    std::va_list arguments;
    va_start(arguments, format);
    R result = slot(format, arguments);
    va_end(arguments);
    return result;
}
template <class R>
Outcome Invoke(R (*slot)(const char*, std::va_list)) {
    // The general overload fits this signature too, but this one is more specialised and is
    // chosen. The slot thus gets a real va_list instead of a value-initialised one.
    return {Classify(CallWithArguments(slot, "%d %s", 42, "args")), TypeKind<R>()};
}

template <class Slot>
ProcAddress AsAddress(Slot slot) {
    // The address is only compared, or cast back to the slot's own type before a call. Calling
    // through ProcAddress itself would use the wrong signature.
    return reinterpret_cast<ProcAddress>(slot);
}

// Every slot of the table, in resolution order, as a row of plain functions:
// the tests walk this at run time, so the per-slot code generated from the
// list stays one small lambda each.
struct SlotRow {
    // The three functions are lambdas without captures, so they convert to plain pointers; they
    // work on the global EntryPoints at the time of the call, not on a copy.
    const char* name;
    ProcAddress (*read)();       // what the slot holds
    void (*write)(ProcAddress);  // makes the slot hold an address
    Outcome (*call)();           // calls the slot with arguments of no meaning
};
// Expanded from the same list as the table, so a new row appears here by itself. Invoke's overload
// and the cast in `write` follow from the slot's declared type.
const SlotRow SlotRows[] = {
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing)         \
    {#name, [] { return AsAddress(EntryPoints.name); },                            \
     [](ProcAddress address) {                                                     \
         EntryPoints.name = reinterpret_cast<decltype(EntryPoints.name)>(address); \
     },                                                                            \
     [] { return Invoke(EntryPoints.name); }},
#include <corvane/EntryPoints.def>
#undef CORVANE_ENTRY
};

// --- fixture -------------------------------------------------------------------------

class EntryPointTableTest : public BindingTest {
protected:
    // Loads C:\vlc\libvlc.dll reporting `version`, lacking `missing`.
    void Load(const std::string& version, const std::set<std::string>& missing = {}) {
        // The installation, the exports and the version are all set up before the load, which
        // reads them. A test that loads twice calls StartFresh() in between, since a load does
        // nothing while EngineHandle is set.
        platform.AddStandardInstallation();
        platform.AddEngine("C:\\vlc\\libvlc.dll", missing);
        SetEngineVersion(version);
        LoadEngineLibrary("C:\\vlc");
    }
    // The names asked of the library, in the order of the calls. "FindExport " is 11 characters
    // long, so substr(11) leaves just the name.
    Calls Lookups() const {
        Calls names;
        for (const std::string& call : platform.CallsStartingWith("FindExport "))
            names.push_back(call.substr(11));
        return names;
    }
    // An engine slot holds exactly the engine's own export.
    static void ExpectEngineSlotsHoldExports() {
        // The Engine state alone does not prove the right address: any non-null pointer other than
        // the row's own fallback reads as Engine. Comparing with the row's export catches a slot
        // filled from another name.
        for (const SlotRow& row : SlotRows) {
            if (EntryPointState(RowOf(row.name)) == SlotState::Engine) {
                EXPECT_EQ(row.read(), EngineExport(row.name)) << row.name;
            }
        }
    }
};

// --- introspection -----------------------------------------------------------------

TEST_F(EntryPointTableTest, IntrospectionRowsNameTheirGroups) {
    ASSERT_EQ(EntryPointCount(), ListedRows().size());
    EXPECT_STREQ(EntryPointName(0), "libvlc_get_version");
    EXPECT_STREQ(EntryPointVersion(0), "");
    EXPECT_STREQ(EntryPointName(1), "libvlc_new");
    std::set<std::string> names;
    std::vector<std::string> gatedInOrder;
    for (std::size_t i = 0; i < EntryPointCount(); ++i) {
        const std::string name = EntryPointName(i);
        names.insert(name);
        const int group = ExpectedGroupOf(name);
        EXPECT_STREQ(EntryPointVersion(i), group < 0 ? "" : ExpectedGroups()[group].version.c_str())
            << name;
        // Once a gated row has been collected, an ungated one is a failure. The resolution depends
        // on this order, as it stops at the first version the engine does not reach.
        if (group >= 0) gatedInOrder.push_back(name);
        else EXPECT_TRUE(gatedInOrder.empty()) << name << ": the ungated rows come first";
    }
    EXPECT_EQ(names.size(), EntryPointCount()) << "names are unique";
    std::vector<std::string> expectedGated;
    for (const ExpectedGroup& group : ExpectedGroups())
        expectedGated.insert(expectedGated.end(), group.names.begin(), group.names.end());
    // `gatedInOrder` follows the table and `expectedGated` joins the list's groups end to end, so
    // a row that is in the right group but in the wrong place fails here.
    EXPECT_EQ(gatedInOrder, expectedGated);

    // The first index past the end is a valid question with a fixed answer: null texts and the
    // Null state, not an out-of-range read.
    const std::size_t past = EntryPointCount();
    EXPECT_EQ(EntryPointName(past), nullptr);
    EXPECT_EQ(EntryPointVersion(past), nullptr);
    EXPECT_EQ(EntryPointState(past), SlotState::Null);
}

TEST_F(EntryPointTableTest, IntrospectionStatesAndZeroStart) {
    // Before any reset even the gated rows are null; the fallbacks are there only once
    // ResetEntryPoints has put them in.
    for (std::size_t i = 0; i < EntryPointCount(); ++i)
        EXPECT_EQ(EntryPointState(i), SlotState::Null) << EntryPointName(i);
    // After the reset one gated and one ungated slot are filled by hand, each beside a neighbour
    // left alone. This covers all three states without a load, and shows that a state is worked
    // out from what the slot holds.
    ResetEntryPoints(true);
    EntryPoints.libvlc_media_new_path =
        reinterpret_cast<decltype(EntryPoints.libvlc_media_new_path)>(
            EngineExport("libvlc_media_new_path"));
    EntryPoints.libvlc_new =
        reinterpret_cast<decltype(EntryPoints.libvlc_new)>(EngineExport("libvlc_new"));
    EXPECT_EQ(EntryPointState(RowOf("libvlc_media_new_path")), SlotState::Engine);
    EXPECT_EQ(EntryPointState(RowOf("libvlc_media_new_fd")), SlotState::Fallback);
    EXPECT_EQ(EntryPointState(RowOf("libvlc_new")), SlotState::Engine);
    EXPECT_EQ(EntryPointState(RowOf("libvlc_release")), SlotState::Null);
    // Another row's fallback routine is not this row's own.
    EntryPoints.libvlc_log_unset = reinterpret_cast<decltype(EntryPoints.libvlc_log_unset)>(
        EntryPoints.libvlc_media_list_player_retain);
    EXPECT_EQ(EntryPointState(RowOf("libvlc_log_unset")), SlotState::Engine);
}

TEST_F(EntryPointTableTest, StatesByName) {
    ResetEntryPoints(true);
    EntryPoints.libvlc_new =
        reinterpret_cast<decltype(EntryPoints.libvlc_new)>(EngineExport("libvlc_new"));
    // Index and name must be inverses for each row, and the lookup by name must agree with the one
    // by index, whatever the state.
    for (std::size_t i = 0; i < EntryPointCount(); ++i) {
        EXPECT_EQ(EntryPointIndex(EntryPointName(i)), i);
        EXPECT_EQ(EntryPointState(EntryPointName(i)), EntryPointState(i)) << EntryPointName(i);
    }
    EXPECT_EQ(EntryPointState("libvlc_new"), SlotState::Engine);
    EXPECT_EQ(EntryPointState("libvlc_media_new_path"), SlotState::Fallback);
    EXPECT_EQ(EntryPointState("libvlc_release"), SlotState::Null);
    char name[] = "libvlc_new";  // any pointer to text
    EXPECT_EQ(EntryPointState(name), SlotState::Engine);
    // EntryPointState(0) is still the first row, not a null name.
    EntryPoints.libvlc_get_version = reinterpret_cast<decltype(EntryPoints.libvlc_get_version)>(
        EngineExport("libvlc_get_version"));
    // The slot was filled just above for this check. After the reset it was null, and a null name
    // also reads as Null, so the two readings of the literal 0 could not have been told apart.
    EXPECT_EQ(EntryPointState(0), SlotState::Engine);

    // Not in the table: null, unknown (also a newer engine's export), or
    // not exactly a row's name.
    const char* const unknown[] = {nullptr, "", "libvlc_dialog_set_callbacks", "LIBVLC_NEW",
                                   "libvlc_new "};
    for (const char* other : unknown) {
        SCOPED_TRACE(other != nullptr ? other : "nullptr");
        // The row count stands for "not found". As it is one past the last index, passing it on to
        // EntryPointState gives Null.
        EXPECT_EQ(EntryPointIndex(other), EntryPointCount());
        EXPECT_EQ(EntryPointState(other), SlotState::Null);
    }
    EXPECT_EQ(EntryPointState(nullptr), SlotState::Null);
    EXPECT_TRUE(platform.calls.empty());
}

// --- ResetEntryPoints -------------------------------------------------------------

TEST_F(EntryPointTableTest, ResetInstallsFallbacksAndNullsTheRest) {
    for (bool force : {true, false}) {  // with no engine loaded, false acts as true
        SCOPED_TRACE(force ? "force" : "no force, no engine");
        StartFresh();
        // Fills every slot first, so one that the reset forgot would still read as Engine.
        for (const SlotRow& row : SlotRows) row.write(EngineExport(row.name));
        // A marker text, to show that the reset neither clears nor replaces the last error.
        EngineLastError = "kept";

        ResetEntryPoints(force);

        // The first character of the version tells the rows apart: "1.1.0" gives '1', a gated row,
        // and "" gives the terminating zero, an ungated one.
        for (std::size_t i = 0; i < EntryPointCount(); ++i)
            EXPECT_EQ(EntryPointState(i),
                      *EntryPointVersion(i) ? SlotState::Fallback : SlotState::Null)
                << EntryPointName(i);
        EXPECT_EQ(EngineHandle, nullptr);
        EXPECT_EQ(EngineLastError, "kept");
        EXPECT_TRUE(platform.calls.empty());
    }
}

TEST_F(EntryPointTableTest, ResetWithoutForceLeavesALoadedTableAlone) {
    // Version 1.0.0 reaches no group, so the table holds engine exports and fallbacks side by
    // side, and a change to either kind would show.
    Load("1.0.0");
    ASSERT_NE(EngineHandle, nullptr);
    const EntryPointTable before = EntryPoints;
    ResetEntryPoints(false);
    for (std::size_t i = 0; i < EntryPointCount(); ++i)
        EXPECT_EQ(EntryPointState(i),
                  *EntryPointVersion(i) ? SlotState::Fallback : SlotState::Engine)
            << EntryPointName(i);
    // Comparing bytes also catches a slot whose address changed while its state stayed the same.
    // It works because the table is function pointers and nothing else.
    EXPECT_EQ(std::memcmp(&before, &EntryPoints, sizeof before), 0);

    ResetEntryPoints(true);  // force: reset even now
    EXPECT_EQ(EntryPointState(RowOf("libvlc_new")), SlotState::Null);
    EXPECT_EQ(EntryPointState(RowOf("libvlc_get_version")), SlotState::Null);
}

// What the reset's documentation promises: the state says usable, the table
// is empty, a load does nothing, and with EngineHandle cleared one fills it again.
TEST_F(EntryPointTableTest, AForcedResetAfterALoadEmptiesOnlyTheTable) {
    // 2.1.0 reaches every group, so after the second load at the end of the test all rows must
    // read Engine, with no fallback left.
    Load("2.1.0");
    ASSERT_EQ(EngineLastError, "");
    void* const handle = EngineHandle;
    ResetEntryPoints(true);
    EXPECT_EQ(EngineHandle, handle);
    EXPECT_EQ(EngineLastError, "");
    EXPECT_EQ(EntryPointState(RowOf("libvlc_new")), SlotState::Null);
    // EngineHandle is still set, so this load returns without touching the table that the forced
    // reset emptied.
    LoadEngineLibrary("C:\\vlc");
    EXPECT_EQ(EntryPointState(RowOf("libvlc_new")), SlotState::Null) << "a load does nothing";

    // Clearing the handle is what lets the next load run again; the reset alone does not do it.
    EngineHandle = nullptr;
    LoadEngineLibrary("C:\\vlc");
    EXPECT_EQ(EngineHandle, handle);
    EXPECT_EQ(EngineLastError, "");
    for (std::size_t i = 0; i < EntryPointCount(); ++i)
        EXPECT_EQ(EntryPointState(i), SlotState::Engine) << EntryPointName(i);
}

// --- gated resolution: group boundaries -------------------------------------------------

struct BoundaryCase {
    const char* version;
    // A count and not an index: 2 for "1.1.4" means groups 0 and 1, that is 1.1.0 and 1.1.1.
    std::size_t groupsResolved;  // the first n of 1.1.0, 1.1.1, 1.1.5, 2.0.0, 2.1.0
};

TEST_F(EntryPointTableTest, EachEngineGetsTheGroupsItsVersionReaches) {
    // One below and at each threshold (1.0.255 | 1.1.0, 1.1.0 | 1.1.1, 1.1.4 |
    // 1.1.5, 1.255.255 | 2.0.0, 2.0.255 | 2.1.0), and versions between them.
    const std::vector<BoundaryCase> cases = {
        {"1.0.0", 0},  {"1.0.6", 0},       {"1.0.255", 0}, {"1.1.0", 1}, {"1.1.1", 2},
        {"1.1.4", 2},  {"1.1.5", 3},       {"1.1.13", 3},  {"1.2.0", 3}, {"1.255.255", 3},
        {"2.0.0", 4},  {"2.0.9", 4},       {"2.0.255", 4}, {"2.1.0", 5}, {"2.1.5", 5},
        {"3.0.18", 5}, {"255.255.255", 5},
    };
    // Each round starts fresh, because the handle, the table and the recorded calls of the round
    // before would otherwise carry over.
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(c.version);
        StartFresh();
        Load(c.version);

        EXPECT_EQ(EngineLastError, "");
        Calls expectedLookups;
        for (std::size_t i = 0; i < EntryPointCount(); ++i) {
            const std::string name = EntryPointName(i);
            const int group = ExpectedGroupOf(name);
            // The cast to int matters: against an unsigned count, the -1 of an ungated row would
            // become a huge number and read as not resolved. For "1.1.5" the count is 3, so groups
            // 0 to 2 and the ungated rows are expected from the engine.
            const bool resolved = group < static_cast<int>(c.groupsResolved);
            EXPECT_EQ(EntryPointState(i), resolved ? SlotState::Engine : SlotState::Fallback)
                << name;
            if (resolved) expectedLookups.push_back(name);
        }
        // Then, by name, the rows of the second table that the version reaches.
        for (std::size_t i = 0; i < NewerEntryPointCount(); ++i)
            if (test::PackedVersion(NewerEntryPointVersion(i)) <= test::PackedVersion(c.version))
                expectedLookups.push_back(NewerEntryPointName(i));
        // Compares the whole sequence, so an extra lookup, a missing one or a changed order fails,
        // and the second table's lookups must come after the first's.
        EXPECT_EQ(Lookups(), expectedLookups) << "no group beyond the version is looked up";
        ExpectEngineSlotsHoldExports();
        ExpectErrorIffNullSlot();
        EXPECT_TRUE(platform.CallsStartingWith("ShowErrorBox").empty());
    }
}

// --- gated resolution: a missing entry point at every position --------------------------

TEST_F(EntryPointTableTest, MissingEntryPointAtEveryPosition) {
    // Starts at 1, so row 0, libvlc_get_version, is there in every round. Version 2.1.0 reaches
    // all groups, so each later row is really looked up.
    for (std::size_t missing = 1; missing < EntryPointCount(); ++missing) {
        const std::string name = EntryPointName(missing);
        SCOPED_TRACE(name);
        StartFresh();
        Load("2.1.0", {name});

        // A missing entry point does not undo the load: the handle stays, and the failure shows in
        // EngineLastError and in the null slot.
        ASSERT_NE(EngineHandle, nullptr);
        EXPECT_EQ(EngineLastError, "Procedure \"" + name + "\" not found!");
        for (std::size_t i = 0; i < EntryPointCount(); ++i) {
            // Resolution stops at the gap. With row 1 missing, row 0 is Engine, row 1 is Null, the
            // ungated rows after it stay Null and the gated ones keep their fallbacks. A gated row
            // that is missing loses its fallback and becomes Null.
            const SlotState expected = i < missing             ? SlotState::Engine
                                       : i == missing          ? SlotState::Null
                                       : *EntryPointVersion(i) ? SlotState::Fallback
                                                               : SlotState::Null;
            // Reported by hand and then left, so that one early mistake does not print a failure
            // for each row after it.
            if (EntryPointState(i) != expected) {
                ADD_FAILURE() << EntryPointName(i) << " in state "
                              << static_cast<int>(EntryPointState(i));
                break;
            }
        }
        const Calls lookups = Lookups();
        // Rows 0 to `missing` are looked up, so row 1 missing means 2 lookups. An ASSERT, because
        // back() on an empty list would be undefined.
        ASSERT_EQ(lookups.size(), missing + 1);
        EXPECT_EQ(lookups.back(), name) << "nothing after the missing one is looked up";
        ExpectEngineSlotsHoldExports();
        ExpectErrorIffNullSlot();
    }
}

TEST_F(EntryPointTableTest, LogSetFileMissingFromA210Engine) {
    Load("2.1.0", {"libvlc_log_set_file"});
    EXPECT_EQ(EngineLastError, "Procedure \"libvlc_log_set_file\" not found!");
    EXPECT_EQ(EntryPoints.libvlc_log_set_file, nullptr);
    // This row stands before libvlc_log_set_file in the list, so it was resolved before the
    // failure.
    EXPECT_EQ(EntryPointState(RowOf("libvlc_log_unset")), SlotState::Engine);
    ExpectErrorIffNullSlot();
}

TEST_F(EntryPointTableTest, OnlyTheFirstMissingIsNamed) {
    Load("2.1.0", {"libvlc_media_new_path", "libvlc_free", "libvlc_new"});
    // The order in the call above has no effect: the lookup follows the table, where libvlc_new is
    // row 1. Stopping there leaves every gated row on its fallback, including those the engine
    // does export.
    EXPECT_EQ(EngineLastError, "Procedure \"libvlc_new\" not found!");
    for (const ExpectedGroup& group : ExpectedGroups())
        for (const std::string& gated : group.names)
            EXPECT_EQ(EntryPointState(RowOf(gated)), SlotState::Fallback) << gated;
}

TEST_F(EntryPointTableTest, MissingBeyondTheVersionIsNoFailure) {
    // Not looked up at all: the group's threshold ends the sequence first.
    Load("2.0.5", {"libvlc_log_set_file", "libvlc_set_app_id"});
    // The error stays empty because 2.0.5 is below 2.1.0, the version that libvlc_log_set_file
    // needs.
    EXPECT_EQ(EngineLastError, "");
    EXPECT_EQ(EntryPointState(RowOf("libvlc_log_set_file")), SlotState::Fallback);
    StartFresh();
    Load("1.0.0", {"libvlc_media_new_path"});
    EXPECT_EQ(EngineLastError, "");
    EXPECT_EQ(EntryPointState(RowOf("libvlc_media_new_path")), SlotState::Fallback);
    ExpectErrorIffNullSlot();
}

// --- fallback routines ----------------------------------------------------------------

TEST_F(EntryPointTableTest, EveryFallbackNamesItselfAndReturnsItsFixedResult) {
    ResetEntryPoints(true);
    // Counted so that the loop cannot pass by skipping rows; the total is checked at the end.
    std::size_t called = 0;
    for (const SlotRow& row : SlotRows) {
        const char* const name = row.name;
        const int group = ExpectedGroupOf(name);
        // After the reset an ungated slot is null, and calling it would crash.
        if (group < 0) continue;
        SCOPED_TRACE(name);
        ++called;
        const std::string box = std::string("ShowErrorBox libvlc|") + name + " require libvlc " +
                                ExpectedGroups()[group].version;
        for (int call = 1; call <= 2; ++call) {  // each call shows the box again
            // Cleared before each call, so the comparison sees exactly the box of this call.
            platform.calls.clear();
            const Outcome outcome = row.call();
            EXPECT_EQ(platform.calls, Calls{box});
            // A row in none of the sets is expected to return nothing. One that returned a value
            // while the list promised none would be classified as Zero, MinusOne or Other and
            // fail.
            const Result expected = MinusOneResults.count(name) ? Result::MinusOne
                                    : ZeroResults.count(name) || Int64ZeroResults.count(name) ||
                                            FloatZeroResults.count(name)
                                        ? Result::Zero
                                        : Result::Void;
            EXPECT_EQ(outcome.result, expected);
            // The actual type comes from the slot's signature and the expected one from the list's
            // result column. This tells a 64-bit or float zero from a plain one, which `result`
            // cannot.
            EXPECT_STREQ(outcome.type, Int64ZeroResults.count(name)   ? "int64"
                                       : FloatZeroResults.count(name) ? "float"
                                                                      : "");
        }
    }
    // The number of gated rows in the list, which has to be changed whenever one is added.
    EXPECT_EQ(called, 68u);
}

TEST_F(EntryPointTableTest, FallbacksIgnoreTheirArguments) {
    ResetEntryPoints(true);
    // Only its address is used, as a non-null pointer that is no real instance or player; a
    // fallback must give the same result for it as for null.
    int something = 0;
    auto* instance = reinterpret_cast<libvlc_instance_t*>(&something);
    auto* player = reinterpret_cast<libvlc_media_player_t*>(&something);
    EXPECT_EQ(EntryPoints.libvlc_media_new_path(instance, "C:\\clip.mp4"), nullptr);
    EXPECT_EQ(EntryPoints.libvlc_video_get_size(player, 0, nullptr, nullptr), -1);
    EXPECT_EQ(EntryPoints.libvlc_video_get_adjust_float(player, 5), 0.0f);
    EXPECT_EQ(EntryPoints.libvlc_printerr("%s %d %f", "many", 3, 1.5), nullptr);
    EntryPoints.libvlc_video_set_key_input(player, 1);
    EXPECT_EQ(platform.calls,
              (Calls{"ShowErrorBox libvlc|libvlc_media_new_path require libvlc 1.1.0",
                     "ShowErrorBox libvlc|libvlc_video_get_size require libvlc 1.1.0",
                     "ShowErrorBox libvlc|libvlc_video_get_adjust_float require libvlc 1.1.1",
                     "ShowErrorBox libvlc|libvlc_printerr require libvlc 1.1.0",
                     "ShowErrorBox libvlc|libvlc_video_set_key_input require libvlc 1.1.0"}));
}

// The application's presenter shows the box instead of the platform, until
// an empty one puts the platform's back; each call gives the one replaced.
TEST_F(EntryPointTableTest, APresenterShowsTheBoxInsteadOfThePlatform) {
    ResetEntryPoints(true);
    Calls shown;
    // `who` is copied into each presenter, but `shown` is shared by reference, so the list must
    // outlive any presenter still installed or held.
    const auto presenter = [&shown](const char* who) {
        return [&shown, who](const std::string& caption, const std::string& text) {
            shown.push_back(std::string(who) + " " + caption + "|" + text);
        };
    };

    EXPECT_FALSE(SetMessagePresenter(presenter("first"))) << "the default is no presenter";
    EntryPoints.libvlc_video_set_key_input(nullptr, 1);
    const MessagePresenter first = SetMessagePresenter(presenter("second"));
    EXPECT_EQ(EntryPoints.libvlc_media_new_path(nullptr, "clip"), nullptr);
    ASSERT_TRUE(first);
    // The replaced presenter now belongs to the test and still works when called directly, which
    // shows that it was handed back whole.
    first("libvlc", "called by hand");
    const MessagePresenter second = SetMessagePresenter({});
    ASSERT_TRUE(second);
    EntryPoints.libvlc_log_unset(nullptr);
    // The call before has already removed the presenter, so there is nothing to give back, and the
    // test ends with none installed.
    EXPECT_FALSE(SetMessagePresenter({}));

    EXPECT_EQ(shown, (Calls{"first libvlc|libvlc_video_set_key_input require libvlc 1.1.0",
                            "second libvlc|libvlc_media_new_path require libvlc 1.1.0",
                            "first libvlc|called by hand"}));
    EXPECT_EQ(platform.calls, Calls{"ShowErrorBox libvlc|libvlc_log_unset require libvlc 2.1.0"});
}

// A presenter may change who shows the box from inside its own call: the
// call finishes with what the presenter captured, and the next box goes to
// whoever is installed then. The capture is large enough that std::function
// keeps it on the heap, so a presenter destroyed under its call is caught.
TEST_F(EntryPointTableTest, APresenterMayReplaceOrRemoveItselfWhileItShowsTheBox) {
    enum class Change {
        RemovesItself,
        InstallsAnother,
        InstallsItselfAgain
    };
    const struct {
        Change change;
        Calls shown;  // by the presenters, after the two calls
        Calls boxes;  // by the platform
    } cases[] = {
        {Change::RemovesItself,
         {"the presenter that changes itself: libvlc_media_new_path require libvlc 1.1.0"},
         {"ShowErrorBox libvlc|libvlc_log_unset require libvlc 2.1.0"}},
        {Change::InstallsAnother,
         {"the presenter that changes itself: libvlc_media_new_path require libvlc 1.1.0",
          "another: libvlc_log_unset require libvlc 2.1.0"},
         {}},
        {Change::InstallsItselfAgain,
         {"the presenter that changes itself: libvlc_media_new_path require libvlc 1.1.0",
          "the presenter that changes itself: libvlc_log_unset require libvlc 2.1.0"},
         {}},
    };
    // Once is enough for all cases: the rounds change the presenter but never the table.
    ResetEntryPoints(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        platform.calls.clear();
        Calls shown;
        const auto another = [&shown](const std::string&, const std::string& text) {
            shown.push_back("another: " + text);
        };
        SetMessagePresenter([&shown, &another, change = c.change,
                             who = std::string("the presenter that changes itself")](
                                const std::string&, const std::string& text) {
            if (change == Change::RemovesItself) SetMessagePresenter({});
            if (change == Change::InstallsAnother) SetMessagePresenter(another);
            // The inner call removes the running presenter and returns it, and the outer one
            // installs that returned value. The running presenter is thus replaced twice within
            // its own call and must be found in place for the next box.
            if (change == Change::InstallsItselfAgain) SetMessagePresenter(SetMessagePresenter({}));
            shown.push_back(who + ": " + text);  // its capture, after the change
        });
        // The first box goes to the presenter that makes the change. The second goes to whoever it
        // left installed: the platform, `another`, or itself, which then repeats the change.
        EXPECT_EQ(EntryPoints.libvlc_media_new_path(nullptr, "clip"), nullptr);
        EntryPoints.libvlc_log_unset(nullptr);
        // Removed before the round ends, because the presenters refer to `shown` and `another`,
        // which are destroyed with it.
        SetMessagePresenter({});
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(platform.calls, c.boxes);
    }
}

TEST_F(EntryPointTableTest, A10EngineAnswersNewerCallsWithTheBox) {
    Load("1.0.3");
    ASSERT_EQ(EngineLastError, "");
    // The load records calls of its own, the export lookups among them; dropping them leaves only
    // the boxes to compare.
    platform.calls.clear();
    EntryPoints.libvlc_video_set_key_input(nullptr, 1);
    EXPECT_EQ(EntryPoints.libvlc_media_new_path(nullptr, "clip"), nullptr);
    EXPECT_EQ(platform.calls,
              (Calls{"ShowErrorBox libvlc|libvlc_video_set_key_input require libvlc 1.1.0",
                     "ShowErrorBox libvlc|libvlc_media_new_path require libvlc 1.1.0"}));

    StartFresh();
    Load("2.0.2");
    platform.calls.clear();
    EntryPoints.libvlc_log_unset(nullptr);
    EXPECT_EQ(platform.calls, Calls{"ShowErrorBox libvlc|libvlc_log_unset require libvlc 2.1.0"});
}

TEST_F(EntryPointTableTest, ReportMissingVersionShowsOneLineUnderLibvlc) {
    ReportMissingVersion("libvlc_media_new_path", "1.1.0");
    // Empty texts get no special treatment: the fixed middle part is shown alone, with a space at
    // each end.
    ReportMissingVersion("", "");
    EXPECT_EQ(platform.calls,
              (Calls{"ShowErrorBox libvlc|libvlc_media_new_path require libvlc 1.1.0",
                     "ShowErrorBox libvlc| require libvlc "}));
}

// --- SetPlayerWindow --------------------------------------------------------------------

struct WindowCall {
    libvlc_media_player_t* player = nullptr;
    std::uintptr_t window = 0;
    int calls = 0;
};
// Global because a slot is a plain function pointer, so the recorder cannot carry a capture.
WindowCall windowCall;

#ifdef _WIN32
void RecordWindow(libvlc_media_player_t* player, void* window) {
    // The old count is read before the assignment replaces the whole record. The window is kept as
    // an integer, so that one check serves both platforms' signatures.
    windowCall = {player, reinterpret_cast<std::uintptr_t>(window), windowCall.calls + 1};
}
#else
void RecordWindow(libvlc_media_player_t* player, std::uint32_t window) {
    windowCall = {player, window, windowCall.calls + 1};
}
#endif

TEST_F(EntryPointTableTest, SetPlayerWindowCallsThePlatformsSlot) {
    // Every other slot null: calling any of them would crash.
#ifdef _WIN32
    EntryPoints.libvlc_media_player_set_hwnd = &RecordWindow;
#else
    EntryPoints.libvlc_media_player_set_xwindow = &RecordWindow;
#endif
    // The record outlives a single test, so the count has to start from zero here.
    windowCall = {};
    int something = 0;
    auto* player = reinterpret_cast<libvlc_media_player_t*>(&something);

    SetPlayerWindow(player, 0x04A0001Fu);

    // Exactly one call, with the player and the window number unchanged, and nothing asked of the
    // platform.
    EXPECT_EQ(windowCall.calls, 1);
    EXPECT_EQ(windowCall.player, player);
    EXPECT_EQ(windowCall.window, 0x04A0001Fu);
    EXPECT_TRUE(platform.calls.empty());
}

}  // namespace
}  // namespace corvane::test
