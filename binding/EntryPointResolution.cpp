// The gated resolution, generated from EntryPoints.def through
// ForEachRow: the ungated rows, then each version group while EngineVersion
// reaches its threshold, stopping at the first missing entry point.
#include "EntryPointResolution.h"

#include <corvane/CorvaneUnit.h>

#include "EntryPointRows.h"

namespace corvane::detail {

void ResolveGatedEntryPoints() {
    const auto version = static_cast<std::uint32_t>(EngineVersion);
    ForEachRow([version](auto row, auto& slot) {
        constexpr RowInfo info = Rows[row];
        if constexpr (info.group == Group::Query) {
            return true;   // resolved by LoadEngineLibrary before the version check
        } else {
            if constexpr (IsGated(info.group) && StartsGroup(row)) {
                if (version < GroupThreshold(info.group)) return false;   // no failure
            }
            // A miss stores null and names the entry point in EngineLastError.
            return ResolveEntryPoint(slot, info.name);
        }
    });
}

}  // namespace corvane::detail
