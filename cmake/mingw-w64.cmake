# What both Windows builds share, cross-built with Debian's mingw-w64 and
# tested under Wine. The toolchain file of each architecture sets
# CMAKE_SYSTEM_PROCESSOR, CORVANE_MINGW (the compilers' prefix) and
# CORVANE_WINEARCH (the Wine prefix's architecture), then includes this.
# The posix thread model: g++ 12's win32 model has no std::mutex, which
# GoogleTest needs; -static below links winpthread in, so no DLL comes of it.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${CORVANE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CORVANE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${CORVANE_MINGW}-windres)

# Appended, so a consumer can add the prefix it installed Corvane into.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${CORVANE_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The executables carry their C and C++ runtimes, so they need no DLL
# beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Wine runs the tests, each program in a prefix of its own copied from the
# build tree's template prefix: never the user's ~/.wine.
set(CORVANE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CORVANE_WINEARCH} ${CORVANE_WINEPREFIX})
