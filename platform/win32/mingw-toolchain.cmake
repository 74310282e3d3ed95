# Cross-building for 64-bit Windows with Debian's mingw-w64 (its POSIX-threads flavour, whose
# C++ library has std::thread and std::mutex). The programs built run under wine64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The C and C++ libraries are linked in, so that the programs need no DLL of the compiler's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Tests run under wine64, from the build folder; see scripts/test-win32.
find_program(GZ_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(GZ_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${GZ_WINE64})
endif()
