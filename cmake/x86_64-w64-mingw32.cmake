# 64-bit Windows: a 64-bit program in a 64-bit Wine prefix (wine64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CORVANE_MINGW x86_64-w64-mingw32)
set(CORVANE_WINEARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
