# Debian's hardening flags, as dpkg-buildflags gives them with
# hardening=+all (GCC on Debian already makes position-independent
# executables): fortified string and memory functions, stack protector,
# full RELRO with immediate binding; and its format warnings, a format
# string that is not a literal and has no arguments an error. The packages' builds and linux-release
# use them, so the benchmarks measure what ships.
if(NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  message(FATAL_ERROR "CORVANE_HARDENING: Debian's flags are for ELF builds (Linux)")
endif()
# _FORTIFY_SOURCE needs an optimizing build; without one glibc only warns.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)
