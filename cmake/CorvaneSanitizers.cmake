# AddressSanitizer and UndefinedBehaviorSanitizer for every target, the
# first error fatal (linux-asan, linux-fuzz). Through CMAKE_<LANG>_FLAGS
# rather than target options, so that a build configured from this one's
# flags (the lifetime tests' other form) is sanitized as well.
set(sanitizers -fsanitize=address,undefined)
set(instrumented "${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer")
string(APPEND CMAKE_C_FLAGS " ${instrumented}")
string(APPEND CMAKE_CXX_FLAGS " ${instrumented}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${sanitizers}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${sanitizers}")
