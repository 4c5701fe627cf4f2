// Both tables' layout: each is its rows' slots and nothing else, one function
// pointer per row in the list's order, and the introspection names them by
// index; and every recorded row is still there, in order, with its facts.
#include "EntryPointLayoutRecord.h"

#include <corvane/EntryPointTable.h>
#include <corvane/NewerEntryPointTable.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace corvane::test {
namespace {

// A row as the list gives it, with its slot's place in the table.
struct ListedRow {
    std::string name, group, missing;
    std::size_t offset, size;
};

#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) \
    {#name, #since, #missing, offsetof(TABLE, name), sizeof(TABLE::name)},
#define TABLE EntryPointTable
const std::vector<ListedRow> FirstRows = {
#include <corvane/EntryPoints.def>
};
#undef TABLE
#define TABLE NewerEntryPointTable
const std::vector<ListedRow> NewerRows = {
#include <corvane/NewerEntryPoints.def>
};
#undef TABLE
#undef CORVANE_ENTRY

struct Introspection {
    std::size_t (*count)();
    const char* (*name)(std::size_t);
    const char* (*version)(std::size_t);
    std::size_t (*index)(const char*);
};

void ExpectLayout(const std::vector<ListedRow>& rows, std::size_t tableSize,
                  const Introspection& table) {
    ASSERT_EQ(table.count(), rows.size());
    EXPECT_EQ(tableSize, rows.size() * sizeof(ProcAddress));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(rows[i].offset, i * sizeof(ProcAddress));
        EXPECT_EQ(rows[i].size, sizeof(ProcAddress));
        EXPECT_EQ(table.name(i), rows[i].name);
        EXPECT_EQ(table.index(rows[i].name.c_str()), i);
    }
    EXPECT_EQ(table.name(rows.size()), nullptr);
}

// Every recorded row in the list, in the recorded order, with the same group,
// the same kind of stand-in and the same version text; when no row was added
// the list is exactly the record.
template <std::size_t N>
void ExpectRecordKept(const std::vector<ListedRow>& rows, const RecordedRow (&record)[N],
                      const Introspection& table) {
    std::size_t listed = 0;
    for (const RecordedRow& kept : record) {
        SCOPED_TRACE(kept.name);
        while (listed < rows.size() && rows[listed].name != kept.name) ++listed;
        ASSERT_LT(listed, rows.size()) << "missing, or moved before the row recorded before it";
        EXPECT_EQ(rows[listed].group, kept.group);
        EXPECT_EQ(rows[listed].missing, kept.missing);
        EXPECT_STREQ(table.version(listed), kept.version);
        if (rows.size() == N) {
            EXPECT_EQ(listed, kept.index);
        }
    }
}

const Introspection First{EntryPointCount, EntryPointName, EntryPointVersion, EntryPointIndex};
const Introspection Newer{NewerEntryPointCount, NewerEntryPointName, NewerEntryPointVersion,
                          NewerEntryPointIndex};

TEST(EntryPointLayout, EachTableIsItsRowsSlotsInOrder) {
    ExpectLayout(FirstRows, sizeof(EntryPointTable), First);
    ExpectLayout(NewerRows, sizeof(NewerEntryPointTable), Newer);
}

TEST(EntryPointLayout, EveryRecordedRowIsKept) {
    ExpectRecordKept(FirstRows, RecordedFirstRows, First);
    ExpectRecordKept(NewerRows, RecordedNewerRows, Newer);
}

}  // namespace
}  // namespace corvane::test
