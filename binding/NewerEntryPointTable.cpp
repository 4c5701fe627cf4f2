// The second table, its resolution and its introspection, all generated from
// NewerEntryPoints.def through ForEachNewerRow.
#include <corvane/EngineLoader.h>
#include <corvane/EntryPointTable.h>
#include <corvane/NewerEntryPointTable.h>

#include "NewerEntryPointRows.h"

#include <cstdint>
#include <type_traits>

namespace corvane {

using namespace detail;

// Constant-initialised: every slot is null before any code runs.
constinit NewerEntryPointTable NewerEntryPoints{};

// An engine older than a row's version gets null there even if it exports
// the name: what it exports under that name need not be the later function.
void detail::ResolveNewerEntryPoints() {
    const auto version = static_cast<std::uint32_t>(EngineVersion);
    ForEachNewerRow([version](std::size_t row, auto& slot) {
        using Slot = std::remove_reference_t<decltype(slot)>;
        const bool reached = version >= NewerGroupOf(NewerRows[row].group).threshold;
        slot = reinterpret_cast<Slot>(reached ? FindEngineExport(NewerRows[row].name) : nullptr);
    });
}

std::size_t NewerEntryPointCount() { return NewerRowCount; }

const char* NewerEntryPointName(std::size_t index) {
    return index < NewerRowCount ? NewerRows[index].name : nullptr;
}

const char* NewerEntryPointVersion(std::size_t index) {
    return index < NewerRowCount ? NewerGroupOf(NewerRows[index].group).version : nullptr;
}

std::size_t NewerEntryPointIndex(const char* name) { return RowNamed(NewerRows, name); }

bool NewerEntryPointFound(std::size_t index) {
    bool found = false;
    ForEachNewerRow([index, &found](std::size_t row, auto& slot) {
        if (row == index) found = slot != nullptr;
    });
    return found;
}

}  // namespace corvane
