#!/usr/bin/env bash
# Times `qlx fieldbook` on generated levelling runs of 10 000, 20 000 and 100 000 stations, the
# whole process from reading the records to the written .xlsx, and checks the aims: 10 000
# stations in under 2 s and 60 MB, 100 000 in under 10 s and 300 MB, and twice the stations in no
# more than 2.2 times the time.
#
# usage: bench/fieldbook/run.sh   (QLX_BENCH_RUNS: runs per figure, best kept; default 3)
set -euo pipefail
cd "$(dirname "$0")/../.."

runs=${QLX_BENCH_RUNS:-3}
data=bench/data/fieldbook
build=build-bench-fieldbook
generate=bench/fieldbook/generate.py

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQLX_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --target qlx >/dev/null
qlx=$build/src/cli/qlx
mkdir -p "$data"

source bench/measure.sh

declare -A wall cpu rss
printf '%-9s %8s %8s | %7s %7s %7s\n' stations "in MB" "out MB" "wall s" "cpu s" "RSS MB"
for stations in 10000 20000 100000; do
  input=$data/run-$stations.LV1
  book=$data/run-$stations.xlsx
  if [ ! -s "$input" ] || [ "$generate" -nt "$input" ]; then
    python3 "$generate" "$stations" "$input"
  fi
  read -r wall[$stations] cpu[$stations] rss[$stations] < <(measure "$qlx" fieldbook "$input" -o "$book")
  awk -v n="$stations" -v i="$(stat -c %s "$input")" -v o="$(stat -c %s "$book")" \
    -v w="${wall[$stations]}" -v c="${cpu[$stations]}" -v r="${rss[$stations]}" \
    'BEGIN { printf "%-9d %8.1f %8.1f | %7.3f %7.2f %7d\n", n, i / 1048576, o / 1048576, w, c, r }'
done

awk -v w1="${wall[10000]}" -v w2="${wall[20000]}" -v c1="${cpu[10000]}" -v c2="${cpu[20000]}" \
  -v r="${rss[10000]}" -v w3="${wall[100000]}" -v r3="${rss[100000]}" 'BEGIN {
    printf "20 000 / 10 000 stations: wall %.2fx, processor %.2fx\n", w2 / w1, c2 / c1
    missed = ""
    if (w1 >= 2 || w3 >= 10) missed = missed " time"
    if (r >= 60 || r3 >= 300) missed = missed " memory"
    if (w2 / w1 > 2.2) missed = missed " growth"
    if (missed != "") { print "aims missed:" missed; exit 1 }
    print "all aims met"
  }'
