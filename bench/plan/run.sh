#!/usr/bin/env bash
# Times the plan's work on 100,000 points: recognition of a CASS text and of framed coordinate
# data, the DXF drawing (time and size), gathering and fitting the points, and redrawing the view
# (aim: under 100 ms for 100,000 points).
#
# usage: bench/plan/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

data=bench/data/plan
build=build-bench-plan
mkdir -p "$data"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQLX_BUILD_GUI=OFF -DQLX_BENCH=ON \
  >/dev/null
cmake --build "$build" --target qlx_plan_bench >/dev/null

# About 100,000 points of coordinate data.
coordinates=$data/coordinates.LX5
[ -s "$coordinates" ] || python3 bench/generate.py coord 3.4 "$coordinates"

"$build/bench/plan/qlx_plan_bench" "$coordinates" "$data/points.dxf"
