// The table, its reset and its introspection, all generated from
// EntryPoints.def through ForEachRow.
#include <corvane/CorvaneUnit.h>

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
}

std::size_t EntryPointCount() { return RowCount; }

const char* EntryPointName(std::size_t index) {
    return index < RowCount ? Rows[index].name : nullptr;
}

const char* EntryPointVersion(std::size_t index) {
    return index < RowCount ? GroupVersion(Rows[index].group) : nullptr;
}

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
