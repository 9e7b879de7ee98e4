# Cross build for 32-bit Windows (i686) with mingw-w64; the programs run under wine. A 32-bit
# program runs on 32- and 64-bit Windows alike. The posix thread model: the win32 one has no
# std::mutex, which GoogleTest needs. i686 mingw-w64 unwinds with dw2.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(mingw_prefix i686-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

# Look for the target's headers and libraries only in the mingw tree (and in a Qt built
# for it, given as STEAMCALC_QT_MINGW), for programs only on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix} ${STEAMCALC_QT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
