# Cross build for 32-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-i686).
# The -posix variants of the compilers: the default -win32 ones lack C++20 threading.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(QUADRIVO_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${QUADRIVO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUADRIVO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QUADRIVO_MINGW_PREFIX}-windres)
set(CMAKE_AR ${QUADRIVO_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${QUADRIVO_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")

set(CMAKE_FIND_ROOT_PATH /usr/${QUADRIVO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static programs: wine needs none of the toolchain's DLLs (libstdc++, libgcc, winpthread).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# CTest runs every test program, and gtest's discovery, under wine.
find_program(QUADRIVO_WINE NAMES wine wine-stable)
if(QUADRIVO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUADRIVO_WINE})
endif()
