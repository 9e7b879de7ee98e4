# Cross build for the Linux packages (amd64 or arm64): Debian 12's gcc 12 from its own folder,
# against a bullseye sysroot and a Qt 5.15 built with them, all made by scripts/qt-linux.sh,
# whose Qt prefix STEAMCALC_QT_LINUX names. What comes out needs at most glibc 2.28 and no
# GLIBCXX: the maths pins are force-included, libstdc++ is linked statically with the two
# symbols it wants from a newer glibc beside it.
set(CMAKE_SYSTEM_NAME Linux)
# The compiler checks' own projects get it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STEAMCALC_QT_LINUX)
if(NOT STEAMCALC_QT_LINUX OR NOT EXISTS "${STEAMCALC_QT_LINUX}/steamcalc-linux.cmake")
  message(FATAL_ERROR "STEAMCALC_QT_LINUX must name a Qt prefix made by scripts/qt-linux.sh")
endif()
include("${STEAMCALC_QT_LINUX}/steamcalc-linux.cmake")
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${STEAMCALC_LINUX_TRIPLET})

set(CMAKE_SYSROOT ${STEAMCALC_LINUX_SYSROOT})
set(compilers ${STEAMCALC_LINUX_TOOLCHAIN}/usr/bin/${STEAMCALC_LINUX_TRIPLET})
set(CMAKE_C_COMPILER ${compilers}-gcc)
set(CMAKE_CXX_COMPILER ${compilers}-g++)
set(CMAKE_AR ${compilers}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${compilers}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP ${compilers}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${compilers}-objdump CACHE FILEPATH "")

set(floor "-include ${STEAMCALC_LINUX_TOOLCHAIN}/glibc-2.28.h")
set(CMAKE_C_FLAGS_INIT "${floor}")
set(CMAKE_CXX_FLAGS_INIT "${floor}")
set(links "-pthread -static-libstdc++ -Wl,--exclude-libs,libstdc++.a:libsupc++.a")
string(APPEND links " ${STEAMCALC_LINUX_TOOLCHAIN}/glibc-compat.o")
foreach(dir lib usr/lib)
  string(APPEND links " -Wl,-rpath-link,${CMAKE_SYSROOT}/${dir}/${STEAMCALC_LINUX_TRIPLET}")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT "${links}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${links}")

set(CMAKE_FIND_ROOT_PATH ${STEAMCALC_QT_LINUX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Another CPU's programs run under qemu with the sysroot's loader and libraries.
cmake_host_system_information(RESULT host_processor QUERY OS_PLATFORM)
if(NOT host_processor STREQUAL CMAKE_SYSTEM_PROCESSOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR}-static -L ${CMAKE_SYSROOT})
endif()
