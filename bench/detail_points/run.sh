#!/usr/bin/env bash
# Times two conversions beside iconv decoding the same input (the floor):
#   raw-to-ys      framed raw observations of 1, 10 and 100 MB;
#   detail-points  YS texts of 10 000, 100 000 and 1 000 000 observations against 10 000 control
#                  points, and 100 000 observations against 1 000 and 100 000 control points.
# Both should grow linearly: 10x the input for about 10x the processor time. The control-point
# file is read once into an index, so its size adds to the cost once, not per lookup.
#
# usage: bench/detail_points/run.sh   (QLX_BENCH_RUNS: runs per figure, best kept; default 3)
set -euo pipefail
cd "$(dirname "$0")/../.."

runs=${QLX_BENCH_RUNS:-3}
data=bench/data/detail_points
build=build-bench-detail
generate=bench/detail_points/generate.py

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQLX_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --target qlx >/dev/null
qlx=$build/src/cli/qlx
mkdir -p "$data"

# fresh FILE: true when FILE is missing or older than the generator.
fresh() { [ ! -s "$1" ] || [ "$generate" -nt "$1" ]; }

source bench/measure.sh

# row LABEL FILE QLX_ARGS...: one line of figures for qlx on FILE beside iconv on FILE.
row() {
  local label=$1 file=$2 it ic ir qt qc qr
  shift 2
  read -r it ic ir < <(measure iconv -f GBK -t UTF-16LE "$file")
  read -r qt qc qr < <(measure "$qlx" convert "$@" "$file")
  awk -v l="$label" -v b="$(stat -c %s "$file")" -v it="$it" -v ir="$ir" -v qt="$qt" -v qc="$qc" \
    -v qr="$qr" 'BEGIN { mb = b / 1048576
             printf "%-28s %8.1f | %8.3f %7.0f | %8.3f %7.2f %7.0f %7.0f | %6.2f\n",
                    l, mb, it, ir, qt, qc, mb / qt, qr, qt / it }'
  echo "$qc" >"$data/last.txt"
}

header() {
  printf '%-28s %8s | %8s %7s | %8s %7s %7s %7s | %6s\n' \
    "$1" "in MB" "iconv s" "RSS MB" "qlx s" "cpu s" "MB/s" "RSS MB" "x iconv"
}

header "raw-to-ys"
declare -A ys_time
for size in 1 10 100; do
  file=$data/raw-$size.LX5
  fresh "$file" && python3 "$generate" raw "$size" "$file"
  row "raw $size MB" "$file" raw-to-ys
  ys_time[$size]=$(cat "$data/last.txt")
done
awk -v a="${ys_time[10]}" -v b="${ys_time[100]}" \
  'BEGIN { printf "raw-to-ys 100 MB / 10 MB processor time: %.2f\n\n", b / a }'

header "detail-points"
declare -A dp_time
for pair in 10000:10000 100000:10000 1000000:10000 100000:1000 100000:100000; do
  observations=${pair%%:*}
  controls=${pair##*:}
  ys=$data/obs-$observations-$controls.YS
  kzd=$data/control-$observations-$controls.KZD
  fresh "$ys" && python3 "$generate" ys "$observations" "$controls" "$ys" "$kzd"
  row "$observations obs, $controls control" "$ys" detail-points --control "$kzd"
  dp_time[$pair]=$(cat "$data/last.txt")
done
awk -v a="${dp_time[10000:10000]}" -v b="${dp_time[100000:10000]}" -v c="${dp_time[1000000:10000]}" \
  'BEGIN { printf "detail-points processor time, 10x observations: %.2f then %.2f\n", b / a, c / b }'
rm -f "$data/last.txt"
