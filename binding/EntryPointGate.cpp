// The gates' error, and the check that the gates made from the rows agree
// with the version groups the table resolves by.
#include "EntryPointRows.h"

#include <corvane/EngineLoader.h>
#include <corvane/EntryPointGate.h>

#include <string>

namespace corvane {
namespace {

constexpr bool GatesMatchGroups() {
    const EntryPointGate gates[] = {
#define CORVANE_ENTRY(group, name, result, parameters, fallback) gates::name,
#include <corvane/EntryPoints.def>
#undef CORVANE_ENTRY
    };
    for (std::size_t row = 0; row < detail::RowCount; ++row) {
        const auto threshold =
            static_cast<std::int32_t>(detail::GroupThreshold(detail::Rows[row].group));
        if (gates[row].since != (detail::IsGated(detail::Rows[row].group) ? threshold : 0))
            return false;
    }
    return true;
}
static_assert(GatesMatchGroups(), "a gate's version differs from its group's threshold");

std::string VersionText(std::int32_t packed) {
    return std::to_string(packed >> 16 & 0xFF) + "." + std::to_string(packed >> 8 & 0xFF) + "." +
           std::to_string(packed & 0xFF);
}

}  // namespace

Error UnservedError(const EntryPointGate& gate) {
    if (EngineHandle == nullptr || !EngineLastError.empty())
        return {ErrorCode::EngineNotLoaded, gate.name, "", EngineLastError};
    if (EngineVersion < gate.since)
        return {ErrorCode::NeedsNewerEngine, gate.name, VersionText(gate.since), ""};
    // An engine of the version, a build of it without the export: no newer
    // one would help.
    return {ErrorCode::EntryPointMissing, gate.name, "",
            "libVLC " + VersionText(EngineVersion) + " here lacks " + gate.name};
}

}  // namespace corvane
