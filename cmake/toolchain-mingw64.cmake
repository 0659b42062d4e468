# Builds for 64-bit Windows with mingw-w64 (POSIX threads) and runs what it builds, the tests and
# their discovery, under wine in a prefix of the build's own, never the user's ~/.wine:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
#         -DQLX_WIN_DEPS=PREFIX ...
# PREFIX holds the third-party libraries built for Windows (scripts/windows/build-deps.sh).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The projects of try_compile read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QLX_WIN_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${QLX_WIN_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config finds the Windows libraries only.
set(ENV{PKG_CONFIG_LIBDIR} "${QLX_WIN_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# mingw's C and C++ runtimes and its threads are linked in, so a program needs no DLL of theirs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# No dialogs offering to install Mono or Gecko; of wine's own messages, its errors only.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all,err+all
    WINEDLLOVERRIDES=mscoree,mshtml= wine)
