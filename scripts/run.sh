#!/usr/bin/env bash
# Builds QLX and starts the desktop application; a file name given here is opened in it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "qlx-gui needs a desktop session; without one: xvfb-run -a build/src/app/qlx-gui" >&2
  exit 1
fi
exec build/src/app/qlx-gui "$@"
