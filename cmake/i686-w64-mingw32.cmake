# 32-bit Windows: a 32-bit program in a 32-bit Wine prefix.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CORVANE_MINGW i686-w64-mingw32)
set(CORVANE_WINEARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
