/// @file
/// What each entry point asks of the engine, as compile-time data made from
/// the rows of EntryPoints.def and NewerEntryPoints.def: the name, the oldest
/// engine that has it and the test of whether the loaded engine serves it.
/// The typed layer checks every gated call with detail::Serves(gates::<name>),
/// so that a call the engine cannot serve answers an error and never reaches
/// a stand-in routine or a null slot.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/EngineLoader.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/NewerEntryPointTable.h>
#include <corvane/Result.h>

#include <cstdint>

namespace corvane {

/// An entry point, the oldest engine that exports it, and the one test of
/// whether the loaded engine serves it, made from its row.
struct EntryPointGate {
    const char* name;           ///< the engine's exported name
    std::int32_t since;         ///< packed as EngineVersion is; 0 for the ungated rows
    bool (*served)() noexcept;  ///< see detail::Serves()
};

namespace detail {

/// A row of EntryPoints.def, whose missing slot fails the load or holds a
/// stand-in: served by every engine that reaches its version, one compare.
template <std::int32_t Since>
bool VersionReached() noexcept {
    return EngineVersion >= Since;
}

/// A row of NewerEntryPoints.def (missing: Null): served when its slot holds
/// the engine's function, which the loader sets only from an engine of the
/// row's version that exports it.
template <auto Slot>
bool SlotFilled() noexcept {
    return NewerEntryPoints.*Slot != nullptr;
}

/// The test of a row, chosen by its `missing` column.
template <Missing RowMissing, std::int32_t Since, auto Slot>
constexpr bool (*ServedTest())() noexcept {
    if constexpr (RowMissing == Missing::Null) return &SlotFilled<Slot>;
    else return &VersionReached<Since>;
}

/// Whether the loaded engine serves the entry point of `gate`: the one gate
/// of the typed layer, for the rows of both lists.
inline bool Serves(const EntryPointGate& gate) noexcept { return gate.served(); }

}  // namespace detail

/// The error of a call of `gate` that the engine cannot serve: EngineNotLoaded
/// (with the loader's message) or NeedsNewerEngine (with the version). Out of
/// line: the path that builds texts is the rare one.
CORVANE_EXPORT Error UnservedError(const EntryPointGate& gate);

namespace detail {

/// The error of a call of `gate` the engine cannot serve, returned or thrown.
[[gnu::noinline, gnu::cold]] inline Failure Unserved(const EntryPointGate& gate) {
    return Fail(UnservedError(gate));
}

/// A gated call on a handle's engine object `object`, which names the call
/// after its gate: EmptyHandle when `object` is null, the gate's error when
/// the engine cannot serve it, else what `call()` answers.
template <class Call>
auto Gated(const void* object, const EntryPointGate& gate, Call&& call) -> decltype(call()) {
    if (object == nullptr) return Emptied(gate.name);
    if (!Serves(gate)) return Unserved(gate);
    return call();
}

}  // namespace detail

/// One EntryPointGate per row of EntryPoints.def and of NewerEntryPoints.def,
/// named after the entry point.
namespace gates {
/// @cond
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing)       \
    inline constexpr EntryPointGate name{                                        \
        #name, detail::GroupSince(#since),                                       \
        detail::ServedTest<detail::Missing::missing, detail::GroupSince(#since), \
                           &detail::TableOf<detail::Missing::missing>::name>()};
#include <corvane/EntryPoints.def>
#include <corvane/NewerEntryPoints.def>
#undef CORVANE_ENTRY
/// @endcond
}  // namespace gates

}  // namespace corvane
