// The table, looking entry points up in the engine, its reset and the
// introspection, all generated from EntryPoints.def through ForEachRow.
#include <corvane/EngineLoader.h>
#include <corvane/EntryPointTable.h>
#include <corvane/NewerEntryPointTable.h>
#include "Platform.h"

#include "EntryPointRows.h"
#include "FallbackRoutines.h"

namespace corvane {

using namespace detail;

// Static storage, no initialiser: zero-initialised, every slot null at start.
EntryPointTable EntryPoints;

ProcAddress FindEngineExport(const char* name) {
    // Without an engine there is nothing to look in: a null handle would mean
    // the process's own modules to dlsym and GetProcAddress.
    if (EngineHandle == nullptr || name == nullptr) return nullptr;
    return CurrentPlatform().FindExport(EngineHandle, name);
}

bool ResolveEntryPoint(ProcAddress& slot, const char* name) {
    // The result is stored even when null: a miss replaces a fallback routine.
    slot = FindEngineExport(name);
    if (slot == nullptr)
        EngineLastError =
            std::string("Procedure \"") + (name != nullptr ? name : "") + "\" not found!";
    return slot != nullptr;
}

void ResetEntryPoints(bool force) {
    if (!force && EngineHandle != nullptr) return;
    ForEachRow([](auto row, auto& slot) {
        using Slot = std::remove_reference_t<decltype(slot)>;
        if constexpr (IsGated(Rows[row])) slot = FallbackRoutine<row, Slot>();
        else slot = nullptr;
        return true;
    });
    NewerEntryPoints = NewerEntryPointTable{};
}

std::size_t EntryPointCount() { return RowCount; }

const char* EntryPointName(std::size_t index) { return RowName(Rows, index); }

const char* EntryPointVersion(std::size_t index) { return RowVersion(Rows, index); }

std::size_t EntryPointIndex(const char* name) { return RowNamed(Rows, name); }

SlotState EntryPointState(std::size_t index) {
    SlotState state = SlotState::Null;
    ForEachRow([index, &state](auto row, auto& slot) {
        using Slot = std::remove_reference_t<decltype(slot)>;
        if (row != index) return true;
        if (slot == nullptr) {
            state = SlotState::Null;
        } else if constexpr (IsGated(Rows[row])) {
            state = slot == FallbackRoutine<row, Slot>() ? SlotState::Fallback : SlotState::Engine;
        } else {
            state = SlotState::Engine;
        }
        return false;
    });
    return state;
}

}  // namespace corvane
