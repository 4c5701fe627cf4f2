// The second table and its introspection, all generated from
// NewerEntryPoints.def through ForEachNewerRow.
#include <corvane/NewerEntryPointTable.h>

#include "EntryPointRows.h"

namespace corvane {

using namespace detail;

// Constant-initialised: every slot is null before any code runs.
constinit NewerEntryPointTable NewerEntryPoints{};

std::size_t NewerEntryPointCount() { return NewerRowCount; }

const char* NewerEntryPointName(std::size_t index) { return RowName(NewerRows, index); }

const char* NewerEntryPointVersion(std::size_t index) { return RowVersion(NewerRows, index); }

std::size_t NewerEntryPointIndex(const char* name) { return RowNamed(NewerRows, name); }

bool NewerEntryPointFound(std::size_t index) {
    bool found = false;
    ForEachNewerRow([index, &found](std::size_t row, auto& slot) {
        if (row == index) found = slot != nullptr;
    });
    return found;
}

}  // namespace corvane
