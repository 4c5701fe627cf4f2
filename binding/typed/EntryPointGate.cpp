// The gates' error.
#include <corvane/EngineLoader.h>
#include <corvane/EntryPointGate.h>

#include <string>

namespace corvane {
namespace {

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
