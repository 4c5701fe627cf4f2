// Private to the binding: the last stage of LoadEngineLibrary.
#pragma once

namespace corvane::detail {

// Resolves the 245 entry points after libvlc_get_version in resolution
// order: the ungated ones, then each version group whose threshold
// EngineVersion reaches. Stops at the first missing entry point (its slot
// null, EngineLastError naming it) or at the first threshold not reached.
void ResolveGatedEntryPoints();

}  // namespace corvane::detail
