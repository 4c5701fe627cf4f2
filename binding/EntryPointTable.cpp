// The table, its reset, the gated resolution and the introspection, all
// generated from EntryPoints.def through ForEachRow.
#include <corvane/EngineLoader.h>
#include <corvane/EntryPointTable.h>
#include <corvane/NewerEntryPointTable.h>

#include "EntryPointRows.h"
#include "FallbackRoutines.h"

namespace corvane {

using namespace detail;

// Static storage, no initialiser: zero-initialised, every slot null at start.
EntryPointTable EntryPoints;

void ResetEntryPoints(bool force) {
    if (!force && EngineHandle != nullptr) return;
    ForEachRow([](auto row, auto& slot) {
        using Slot = std::remove_reference_t<decltype(slot)>;
        if constexpr (IsGated(Rows[row].group)) slot = FallbackRoutine<row, Slot>();
        else slot = nullptr;
        return true;
    });
    NewerEntryPoints = NewerEntryPointTable{};
}

// The ungated rows, then each version group while EngineVersion reaches its
// threshold, stopping at the first missing entry point.
void detail::ResolveGatedEntryPoints() {
    const auto version = static_cast<std::uint32_t>(EngineVersion);
    ForEachRow([version](auto row, auto& slot) {
        constexpr RowInfo info = Rows[row];
        if constexpr (info.group == Group::Query) {
            return true;  // resolved by LoadEngineLibrary before the version check
        } else {
            if constexpr (IsGated(info.group) && StartsGroup(row)) {
                if (version < GroupThreshold(info.group)) return false;  // no failure
            }
            // A miss stores null and names the entry point in EngineLastError.
            return ResolveEntryPoint(slot, info.name);
        }
    });
}

std::size_t EntryPointCount() { return RowCount; }

const char* EntryPointName(std::size_t index) {
    return index < RowCount ? Rows[index].name : nullptr;
}

const char* EntryPointVersion(std::size_t index) {
    return index < RowCount ? GroupVersion(Rows[index].group) : nullptr;
}

std::size_t EntryPointIndex(const char* name) { return RowNamed(Rows, name); }

SlotState EntryPointState(std::size_t index) {
    SlotState state = SlotState::Null;
    ForEachRow([index, &state](auto row, auto& slot) {
        using Slot = std::remove_reference_t<decltype(slot)>;
        if (row != index) return true;
        if (slot == nullptr) {
            state = SlotState::Null;
        } else if constexpr (IsGated(Rows[row].group)) {
            state = slot == FallbackRoutine<row, Slot>() ? SlotState::Fallback : SlotState::Engine;
        } else {
            state = SlotState::Engine;
        }
        return false;
    });
    return state;
}

}  // namespace corvane
