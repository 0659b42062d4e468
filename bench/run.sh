#!/usr/bin/env bash
# Times `qlx convert` on generated total-station data of 1, 10 and 100 MB beside iconv decoding
# the same file, and checks the aims: at 100 MB within 3x of iconv's time, peak memory under 4x
# the input, and 10x the input costing no more than 11x the time.
#
# usage: bench/run.sh [SIZES...]   (default: 1 10 100; MB = 2^20 bytes)
set -euo pipefail
cd "$(dirname "$0")/.."

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 10 100)
runs=${QLX_BENCH_RUNS:-3}
data=bench/data
build=build-bench

# Peak memory comes from GNU time; Debian ships it in its own package.
if [ ! -x /usr/bin/time ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends time
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQLX_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --target qlx >/dev/null
qlx=$build/src/cli/qlx

mkdir -p "$data"
for kind in coord measured; do
  for size in "${sizes[@]}"; do
    file=$data/$kind-$size.LX5
    if [ ! -s "$file" ] || [ bench/generate.py -nt "$file" ]; then
      python3 bench/generate.py "$kind" "$size" "$file"
    fi
  done
done

# measure OUTPUT COMMAND...: the best wall time of $runs runs in seconds and the highest peak
# resident memory in KiB, as "seconds kib".
measure() {
  local output=$1 best="" peak=0 start end seconds kib
  shift
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    /usr/bin/time -v -o "$data/time.txt" "$@" >"$output"
    end=$(date +%s%N)
    seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", (e - s) / 1e9 }')
    kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$data/time.txt")
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$seconds
    fi
    [ "$kib" -gt "$peak" ] && peak=$kib
  done
  echo "$best $peak"
}

declare -A qlx_time
status=0
printf '%-9s %7s | %8s %8s %7s | %8s %8s %8s %7s | %6s %s\n' \
  kind MB "iconv s" "MB/s" "RSS MB" "qlx s" "MB/s" "RSS MB" "RSS/in" "x iconv" ""
for kind in coord measured; do
  for size in "${sizes[@]}"; do
    file=$data/$kind-$size.LX5
    bytes=$(stat -c %s "$file")
    read -r it irss < <(measure "$data/out.txt" iconv -f GBK -t UTF-16LE "$file")
    read -r qt qrss < <(measure /dev/null "$qlx" convert "$kind-to-cass" "$file" -o "$data/out.DAT")
    qlx_time[$kind-$size]=$qt
    line=$(awk -v b="$bytes" -v it="$it" -v ir="$irss" -v qt="$qt" -v qr="$qrss" -v k="$kind" \
      -v size="$size" 'BEGIN {
        mb = b / 1048576; ratio = qt / it; mem = qr * 1024 / b
        note = ""
        if (size == 100 && ratio > 3) note = note " time>3x"
        if (size == 100 && mem >= 4) note = note " memory>=4x"
        printf "%-9s %7.1f | %8.3f %8.1f %7.1f | %8.3f %8.1f %8.1f %7.2f | %6.2f %s",
          k, mb, it, mb / it, ir / 1024, qt, mb / qt, qr / 1024, mem, ratio, note
      }')
    echo "$line"
    case $line in *'>'*) status=1 ;; esac
  done
done
rm -f "$data/out.txt" "$data/out.DAT" "$data/time.txt"

if [[ " ${sizes[*]} " == *" 10 "* && " ${sizes[*]} " == *" 100 "* ]]; then
  echo
  for kind in coord measured; do
    awk -v k="$kind" -v t10="${qlx_time[$kind-10]}" -v t100="${qlx_time[$kind-100]}" 'BEGIN {
      r = t100 / t10
      printf "%-9s 100 MB / 10 MB time: %.2f%s\n", k, r, (r > 11 ? "  (aim: at most 11)" : "")
      exit (r > 11)
    }' || status=1
  done
fi
exit $status
