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
key=$( (cat "${BASH_SOURCE[0]}"; find "$mends" -type f | LC_ALL=C sort | xargs cat) | sha256sum | cut -c1-12)
prefix=$cache/qt-win64-$version-$key
stamp=$prefix/.qlx-complete

if [ "${1:-}" = --print-prefix ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/qt-win64-$version-$key.work
rm -rf "$work" "$prefix"
mkdir -p "$work"

# A private apt configuration with a deb-src line of its own: the system's sources, lists and
# caches stay as they are.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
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

# Debian's source leaves out the tablet (Wintab) headers; QLX needs no tablet input, so the
# feature is off rather than the headers stood in for.
cat >"$work/toolchain.cmake" <<'TOOLCHAIN'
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

build=$work/build
mkdir -p "$build"
(
  cd "$build"
  "$src/configure" -xplatform win32-g++ -qt-host-path /usr -prefix "$prefix" \
    -release -shared -nomake tests -nomake examples \
    -no-opengl -no-dbus -no-icu -no-glib -no-feature-vulkan -no-feature-direct2d \
    -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml \
    -no-feature-tabletevent -no-feature-androiddeployqt -no-feature-zstd \
    -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz \
    -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
