#!/usr/bin/env bash
# QLX for 64-bit Windows, built here with mingw-w64 and tested under wine.
#   bash scripts/windows.sh        builds into build-windows/ and writes
#                                  dist/QLX-<version>-win64.zip and dist/QLX-<version>-setup.exe
#   bash scripts/windows.sh test   the same, then every Windows test under wine
# Qt for Windows and the other libraries are built once and kept in ${QLX_CACHE:-~/.cache/qlx}.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

case ${1:-build} in
  build | test) ;;
  *)
    echo "usage: bash scripts/windows.sh [test]" >&2
    exit 2
    ;;
esac

bash scripts/install-deps.sh
bash scripts/windows/install-deps.sh
deps=$(bash scripts/windows/build-deps.sh)
qt=$(bash scripts/windows/build-qt.sh | tail -n 1)

build=$root/build-windows
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
  -DQLX_WIN_DEPS="$deps" "${launcher[@]}"
cmake --build "$build" -j "$(nproc)"

# The folder the zip holds, as the tests run it.
rm -rf "$build/deploy"
cmake --install "$build" --prefix "$build/deploy" --strip >/dev/null
mkdir -p dist
(cd "$build" && cpack -B "$root/dist/.cpack" >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for package in "QLX-$version-win64.zip" "QLX-$version-setup.exe"; do
  mv -f "dist/.cpack/$package" dist/
  echo "dist/$package"
done
rm -rf dist/.cpack

if [ "${1:-build}" = test ]; then
  bash tests/windows/run.sh "$build"
fi
