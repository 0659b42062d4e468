#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 360) at the same time,
# growing a working corpus in fuzz/corpus-work/ from the seeds in fuzz/corpus/. Inputs that break
# an invariant are written to fuzz/corpus-work/TARGET-crash-*; keep them in tests/fixtures/fuzz/.
#
# usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-360}
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQLX_FUZZ=ON -DQLX_CORE_ONLY=ON >/dev/null
cmake --build "$build" --target text_utils_fuzzer conversions_fuzzer >/dev/null

pids=()
for target in text_utils conversions; do
  work=fuzz/corpus-work/$target
  mkdir -p "$work"
  "$build/fuzz/${target}_fuzzer" "$work" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="fuzz/corpus-work/$target-" >"fuzz/corpus-work/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!pids[@]}"; do wait "${pids[$i]}" || status=1; done
for target in text_utils conversions; do
  echo "== $target"
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^Done|ERROR|SUMMARY' \
    "fuzz/corpus-work/$target.log" || true
  ls fuzz/corpus-work/"$target"-* 2>/dev/null || true
done
exit $status
