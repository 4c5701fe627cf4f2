/// @file
/// Stops a compilation with a language older than C++20 with one clear
/// message: every header that needs C++20 includes this one first, and so
/// does CorvaneUnit.h.
#pragma once

#if defined(_MSVC_LANG) ? _MSVC_LANG < 202002L : __cplusplus < 202002L
#error \
    "Corvane's headers need C++20: compile with -std=c++20 (CMake: Corvane::binding asks for cxx_std_20)"
// Ends the compilation here, before the rest of the headers adds errors of its own.
#include <corvane/stop-here-the-headers-need-C++20>
#endif
