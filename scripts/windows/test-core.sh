#!/usr/bin/env bash
# Builds the Qt-free core and its tests for Windows with mingw-w64 and runs the tests under wine.
#   bash scripts/windows/test-core.sh [CTEST ARGUMENT...]
# The build is in ${QLX_WINDOWS_BUILD:-build-windows}/core, wine's prefix in its wineprefix/,
# made afresh when missing, so that the tests never touch ~/.wine; no wine process outlives it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

deps=$(bash scripts/windows/build-deps.sh)
build=${QLX_WINDOWS_BUILD:-build-windows}/core
mkdir -p "$build"
build=$(cd "$build" && pwd)

export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
trap stop_wine EXIT

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
  -DQLX_WIN_DEPS="$deps" -DQLX_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build "$build" -j "$(nproc)"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "test-core: making the wine prefix $WINEPREFIX" >&2
  wineboot -i </dev/null >/dev/null 2>&1
  wineserver -w
fi
# One wine server and one set of wine's own services for the whole run, rather than a start for
# each test. They are started with nothing attached: wine's services keep the output of the program
# that started them, and ctest waits for every holder of a test's output to let go of it.
wineserver -p </dev/null >/dev/null 2>&1
wineboot </dev/null >/dev/null 2>&1
(cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@")
