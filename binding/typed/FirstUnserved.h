// Private to the binding: the checks of a gated call, and of a handle that
// exists only where the engine has every entry point it uses.
#pragma once

#include <corvane/EntryPointGate.h>

#include <initializer_list>
#include <optional>

namespace corvane::detail {

// The error of the first of `gates` that the engine lacks, in their order;
// none when it has them all.
inline std::optional<Error> FirstUnserved(std::initializer_list<EntryPointGate> gates) {
    for (const EntryPointGate& gate : gates)
        if (!Serves(gate)) return UnservedError(gate);
    return std::nullopt;
}

// The error of `call`, which makes a handle whose members call `alsoNeeded`
// without a check: `call` is named first, as the one asked for.
inline std::optional<Error> FirstUnserved(const EntryPointGate& call,
                                          std::initializer_list<EntryPointGate> alsoNeeded) {
    if (std::optional<Error> error = FirstUnserved({call})) return error;
    return FirstUnserved(alsoNeeded);
}

// The error of the gated call `gate` on the engine object `object`, as
// Gated() answers it: EmptyHandle when `object` is null, then the gate's.
inline std::optional<Error> Unusable(const void* object, const EntryPointGate& gate) {
    if (object == nullptr) return EmptyHandleError(gate.name);
    return FirstUnserved({gate});
}

}  // namespace corvane::detail
