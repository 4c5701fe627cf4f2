// Storage for the binding's process-wide state, so that the binding serves
// every caller, global constructors and destructors of other modules
// included: constant-initialised, so in place before any dynamic
// initialisation runs, and never destroyed, so still usable after main has
// returned and the exit handlers run.
#pragma once

// Marks a Lasting object. GCC constant-initialises it (std::string's default
// constructor is constexpr in libstdc++ 12 and mingw-w64's). Clang 14 cannot
// evaluate libstdc++'s constructor at compile time; there the object is
// initialised at the first priority, before every other constructor of the
// program (constructor functions included) and of the libraries linked in.
#if defined(__clang__)
#define CORVANE_LASTING __attribute__((init_priority(101)))
#else
#define CORVANE_LASTING constinit
#endif

namespace corvane::detail {

template <typename T>
union Lasting {
    constexpr Lasting() : value() {}
    ~Lasting() {}  // deliberately leaves `value` alone: it outlives every exit handler
    T value;
};

// An object made on the first call and never destroyed, for types that
// cannot be constant-initialised.
template <typename T>
T& LastingInstance() {
    static T* const instance = new T();
    return *instance;
}

}  // namespace corvane::detail
