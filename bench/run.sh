#!/usr/bin/env bash
# Times every `qlx convert` NAME on generated inputs beside iconv decoding the same file, both
# writing a file, as the median of interleaved pairs, with qlx's peak memory. Checks the aims at
# 100 MB: every NAME's peak under 2.5x its input and its time within 2.5x of iconv; with
# both 10 and 100 MB, ten times the input costs no more than eleven times the time.
#
# usage: bench/run.sh [SIZES...]   (default: 100; MB = 2^20 bytes)
#        QLX_BENCH_RUNS=N          pairs per figure (default 5)
#        QLX_BENCH_NAMES="a b"     only these NAMEs
set -euo pipefail
cd "$(dirname "$0")/.."

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100)
runs=${QLX_BENCH_RUNS:-5}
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

coordinate_template='<Text>< , ><X>< , ><Y>< , ><H>'
# NAME, the kind of input it reads, and its options.
conversions=(
  "coord-to-cass coord"
  "measured-to-cass measured"
  "coord-to-control coord"
  "measured-to-control measured"
  "cass-to-control cass"
  "control-to-cass control"
  "swap-cass-xy cass"
  "coord-to-custom coord --template $coordinate_template"
  "measured-to-custom measured --template $coordinate_template"
  "raw-to-custom raw --template <Setp>< , ><Text>< , ><HD>"
  "raw-to-ys raw"
  "detail-points ys --control"
  "cass-to-upload cass"
  "control-to-upload control"
  "custom-to-upload control --template $coordinate_template"
)

# input KIND SIZE: the input file of that kind and size, generated when missing or older than its
# generator. A YS input comes with its control-point file, $data/ys-SIZE.KZD.
input() {
  local kind=$1 size=$2 file generator
  case $kind in
    coord | measured) file=$data/$kind-$size.LX5 generator=bench/generate.py ;;
    cass) file=$data/cass-$size.DAT generator=bench/generate.py ;;
    control) file=$data/control-$size.KZD generator=bench/generate.py ;;
    raw) file=$data/raw-$size.LX5 generator=bench/detail_points/generate.py ;;
    ys) file=$data/ys-$size.YS generator=bench/detail_points/generate.py ;;
  esac
  if [ ! -s "$file" ] || [ "$generator" -nt "$file" ]; then
    case $kind in
      raw) python3 "$generator" raw "$size" "$file" ;;
      # about 58 bytes an observation, against 10 000 control points
      ys) python3 "$generator" ys $((size * 18000)) 10000 "$file" "$data/ys-$size.KZD" ;;
      *) python3 "$generator" "$kind" "$size" "$file" ;;
    esac
  fi
  echo "$file"
}

# run OUTPUT COMMAND...: one run's wall time in seconds and peak resident memory in KiB.
run() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$data/time.txt" "$@" >"$data/stdout.txt"
  end=$(date +%s%N)
  awk -v s="$start" -v e="$end" -v k="$(cat "$data/time.txt")" 'BEGIN { printf "%.4f %d\n", (e - s) / 1e9, k }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

declare -A qlx_time
status=0
printf '%-20s %5s %7s | %7s %7s %7s | %7s %7s\n' \
  NAME "in MB" "out MB" "iconv s" "qlx s" "x iconv" "peak MB" "peak/in"
for size in "${sizes[@]}"; do
  for conversion in "${conversions[@]}"; do
    read -r name kind options <<<"$conversion"
    if [ -n "${QLX_BENCH_NAMES:-}" ] && [[ " $QLX_BENCH_NAMES " != *" $name "* ]]; then continue; fi
    file=$(input "$kind" "$size")
    args=(convert "$name" "$file" -o "$data/out.qlx")
    case $options in
      --control) args+=(--control "$data/ys-$size.KZD") ;;
      --template*) args+=(--template "${options#--template }") ;;
    esac
    iconv_times=() qlx_times=() peak=0
    for ((i = 0; i < runs; i++)); do
      read -r seconds _ < <(run iconv -f GBK -t UTF-16LE -o "$data/out.iconv" "$file")
      iconv_times+=("$seconds")
      read -r seconds kib < <(run "$qlx" "${args[@]}")
      qlx_times+=("$seconds")
      [ "$kib" -gt "$peak" ] && peak=$kib
    done
    it=$(printf '%s\n' "${iconv_times[@]}" | median)
    qt=$(printf '%s\n' "${qlx_times[@]}" | median)
    qlx_time[$name-$size]=$qt
    line=$(awk -v n="$name" -v b="$(stat -c %s "$file")" -v o="$(stat -c %s "$data/out.qlx")" \
      -v it="$it" -v qt="$qt" -v kib="$peak" -v size="$size" 'BEGIN {
        mb = b / 1048576; ratio = qt / it; mem = kib * 1024 / b; note = ""
        if (size == 100 && mem >= 2.5) note = note " peak>=2.5x"
        if (size == 100 && ratio > 2.5) note = note " time>2.5x"
        printf "%-20s %5.1f %7.1f | %7.3f %7.3f %7.2f | %7.1f %7.2f%s",
          n, mb, o / 1048576, it, qt, ratio, kib / 1024, mem, note
      }')
    echo "$line"
    case $line in *'>'*) status=1 ;; esac
  done
done
rm -f "$data/out.qlx" "$data/out.iconv" "$data/time.txt" "$data/stdout.txt"

if [[ " ${sizes[*]} " == *" 10 "* && " ${sizes[*]} " == *" 100 "* ]]; then
  echo
  for conversion in "${conversions[@]}"; do
    read -r name _ <<<"$conversion"
    [ -n "${qlx_time[$name-10]:-}" ] || continue
    awk -v n="$name" -v t10="${qlx_time[$name-10]}" -v t100="${qlx_time[$name-100]}" 'BEGIN {
      r = t100 / t10
      printf "%-20s 100 MB / 10 MB time: %.2f%s\n", n, r, (r > 11 ? "  (aim: at most 11)" : "")
      exit (r > 11)
    }' || status=1
  done
fi
exit $status
