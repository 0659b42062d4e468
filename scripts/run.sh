#!/usr/bin/env bash
# Builds QLX and converts the bundled coordinate sample to a CASS file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
build/src/cli/qlx convert coord-to-cass samples/coordinates.LX5 | iconv -f GBK -t UTF-8
