#!/usr/bin/env bash
# Builds Qt 6 base for 64-bit Windows (mingw-w64) from Debian's own source of the Qt that is
# installed here, and caches it: the host tools (moc, rcc, uic) must be the same version.
#
#   scripts/windows/build-qt.sh                 builds when missing; last line is the prefix
#   scripts/windows/build-qt.sh --print-prefix  prints the prefix only, builds nothing
#
# The prefix is ${QLX_CACHE:-$HOME/.cache/qlx}/qt-win64-<version>-<hash of this script and
# scripts/windows/qt/>, so a change to either builds a fresh Qt beside the old one.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mends=$here/qt
cache=${QLX_CACHE:-$HOME/.cache/qlx}
jobs=${QLX_JOBS:-$(nproc)}
mirror=${QLX_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security_mirror=${QLX_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}

debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
version=${debian_version%%+*}
version=${version%%-*}
key=$( {
  sha256sum <"${BASH_SOURCE[0]}"
  if [ -d "$mends" ]; then (cd "$mends" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum); fi
} | sha256sum | cut -c1-12)
prefix=$cache/qt-win64-$version-$key
stamp=$prefix/.qlx-complete

if [ "${1:-}" = --print-prefix ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache"
# Two builds at once would share one work folder: the second waits, then finds the first's Qt.
exec 9>"$cache/qt-win64-$version-$key.lock"
flock 9
if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

# Work folders hold gigabytes: one left by a build that stopped, or by an older key, goes as soon
# as no build holds its lock.
for stale in "$cache"/qt-win64-*.work; do
  [ -d "$stale" ] || continue
  (flock -n 8 && rm -rf "$stale") 8>"${stale%.work}.lock" || true
done
work=$cache/qt-win64-$version-$key.work
build=$work/build
# A rebuild under a new key (a changed mend) costs minutes, not the whole build, through ccache.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$work CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
# A build of this key that was stopped goes on where it stopped.
if [ -f "$build/build.ninja" ]; then
  (cd "$build" && cmake --build . --parallel "$jobs" && cmake --install . --strip)
  touch "$stamp"
  rm -rf "$work"
  echo "$prefix"
  exit 0
fi
rm -rf "$work" "$prefix"
mkdir -p "$work"

# A private apt configuration with a deb-src line of its own: the system's sources, lists and
# caches stay as they are.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
codename=$(sed -n "s/^VERSION_CODENAME=//p" /etc/os-release)
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] $mirror $codename main
deb-src [signed-by=$keyring] $mirror $codename-updates main
deb-src [signed-by=$keyring] $security_mirror $codename-security main
EOF
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "root";
EOF
export APT_CONFIG=$apt_dir/apt.conf
apt-get update -q
(cd "$work" && apt-get source -q "qt6-base=$debian_version")
unset APT_CONFIG

src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[ -n "$src" ] || { echo "apt-get source left no qt6-base folder in $work" >&2; exit 1; }

for mend in "$mends"/*.patch; do
  [ -e "$mend" ] || continue
  patch -d "$src" -p1 --forward --quiet <"$mend"
done

# The cross toolchain lives in the prefix: Qt's own qt.toolchain.cmake loads it from there for
# every project built against this Qt.
toolchain=$prefix/lib/cmake/qlx-mingw-w64.cmake
mkdir -p "$(dirname "$toolchain")"
cat >"$toolchain" <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

# Only what QLX uses is built: Core, Gui, Widgets, PrintSupport, Test, the windows and offscreen
# platforms and the Windows styles. Debian's source leaves out the tablet (Wintab) headers, and
# QLX takes no tablet input, so that feature is off rather than its headers stood in for.
# DirectWrite goes with Direct2D: Qt builds its font engine only with both, yet would still call
# it from the print engine.
mkdir -p "$build"
(
  cd "$build"
  "$src/configure" -xplatform win32-g++ -qt-host-path /usr -prefix "$prefix" \
    -release -shared -nomake tests -nomake examples \
    -no-opengl -no-dbus -no-icu -no-glib -no-feature-vulkan -no-feature-direct2d -no-feature-directwrite \
    -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml \
    -no-feature-tabletevent -no-feature-androiddeployqt -no-feature-zstd \
    -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz \
    -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${launcher[@]}"
  cmake --build . --parallel "$jobs"
  cmake --install . --strip
)

touch "$stamp"
rm -rf "$work"
echo "$prefix"
