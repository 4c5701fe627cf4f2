/// @file
/// What each entry point asks of the engine, as compile-time data made from
/// the rows of EntryPoints.def: the name and the oldest engine that has it.
/// The typed layer checks a gated call with one compare of EngineVersion
/// against it, so that a call the engine cannot serve answers "needs libVLC
/// X" and never reaches the table's stand-in routine.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/EngineLoader.h>
#include <corvane/Export.h>
#include <corvane/NewerEntryPointTable.h>
#include <corvane/Result.h>

#include <cstdint>

namespace corvane {

/// An entry point and the oldest engine that exports it.
struct EntryPointGate {
    const char* name;    ///< the engine's exported name
    std::int32_t since;  ///< packed as EngineVersion is; 0 for the ungated rows
};

namespace detail {

/// The packed version a version group of EntryPoints.def names: "V2_1_0" is
/// 0x020100; the version query and the ungated rows ("Query", "Ungated") 0.
constexpr std::int32_t GroupSince(const char* group) {
    if (group[0] != 'V') return 0;
    std::int32_t packed = 0;
    std::int32_t component = 0;
    for (const char* cursor = group + 1;; ++cursor) {
        if (*cursor >= '0' && *cursor <= '9') {
            component = component * 10 + (*cursor - '0');
            continue;
        }
        packed = packed << 8 | component;
        component = 0;
        if (*cursor == '\0') return packed;
    }
}

/// Whether the loaded engine serves `gate` of EntryPoints.def: one compare.
/// (A row of NewerEntryPoints.def is served when its slot is not null.)
inline bool Serves(const EntryPointGate& gate) noexcept { return EngineVersion >= gate.since; }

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

}  // namespace detail

/// One EntryPointGate per row of EntryPoints.def and of NewerEntryPoints.def,
/// named after the entry point.
namespace gates {
/// @cond
#define CORVANE_ENTRY(group, name, result, parameters, fallback) \
    inline constexpr EntryPointGate name{#name, detail::GroupSince(#group)};
#include <corvane/EntryPoints.def>
#undef CORVANE_ENTRY
#define CORVANE_NEWER_ENTRY(group, name, result, parameters) \
    inline constexpr EntryPointGate name{#name, detail::GroupSince(#group)};
#include <corvane/NewerEntryPoints.def>
#undef CORVANE_NEWER_ENTRY
/// @endcond
}  // namespace gates

}  // namespace corvane
