// Private to the binding: the fallback routines of the gated entry
// points, each typed from its own slot, so a routine can never disagree with
// the slot that holds it.
#pragma once

#include "EntryPointRows.h"

#include <type_traits>

namespace corvane::detail {

// The fixed result of a fallback routine: MinusOne -1, Zero the result
// type's zero (0, nullptr, 0.0f, a 64-bit 0), Void nothing.
template <class R, Missing Kind>
R FixedResult() {
    static_assert(IsStandIn(Kind), "only gated rows have a fallback routine");
    static_assert((Kind == Missing::Void) == std::is_void_v<R>,
                  "Void rows return void; MinusOne and Zero rows return a value");
    static_assert(Kind != Missing::MinusOne || std::is_signed_v<R>,
                  "MinusOne rows return a signed integer");
    if constexpr (Kind != Missing::Void) {
        if constexpr (Kind == Missing::MinusOne) return static_cast<R>(-1);
        else return R{};
    }
}

// The routine of row `Row`: reads none of its arguments, shows the box that
// names its own entry point and its group's version, returns the fixed result.
template <std::size_t Row, class Slot>
struct Fallback;

template <std::size_t Row, class R, class... A>
struct Fallback<Row, R (*)(A...)> {
    static R Routine(A...) {
        ReportMissingVersion(Rows[Row].name, Rows[Row].version.text);
        return FixedResult<R, Rows[Row].missing>();
    }
};

// The C-variadic row (libvlc_printerr); its formatting arguments are ignored
// like all others. (libvlc_vprinterr takes a va_list: an ordinary row.)
template <std::size_t Row, class R, class... A>
struct Fallback<Row, R (*)(A..., ...)> {
    static R Routine(A..., ...) {
        ReportMissingVersion(Rows[Row].name, Rows[Row].version.text);
        return FixedResult<R, Rows[Row].missing>();
    }
};

template <std::size_t Row, class Slot>
constexpr Slot FallbackRoutine() {
    static_assert(IsGated(Rows[Row]), "only gated rows have a fallback routine");
    return &Fallback<Row, Slot>::Routine;
}

}  // namespace corvane::detail
