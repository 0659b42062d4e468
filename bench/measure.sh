# Sourced by the benchmarks' run.sh; needs $runs (runs per figure) and $data (a folder of ours).
#
# measure COMMAND...: the best wall time and the best processor time (user + system) of $runs
# runs in seconds, and the highest peak resident memory in MiB, as "wall cpu mib". Processor time
# shows the growth even when other work shares the machine. The command's standard output goes to
# $data/stdout.txt, so that it does not mix with the figures.
measure() {
  local best="" cpu="" peak=0 start end seconds used kib
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    /usr/bin/time -f '%M %U %S' -o "$data/time.txt" "$@" >"$data/stdout.txt"
    end=$(date +%s%N)
    seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", (e - s) / 1e9 }')
    read -r kib used < <(awk '{ printf "%d %.2f\n", $1, $2 + $3 }' "$data/time.txt")
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$seconds
    fi
    if [ -z "$cpu" ] || awk -v a="$used" -v b="$cpu" 'BEGIN { exit !(a < b) }'; then
      cpu=$used
    fi
    [ "$kib" -gt "$peak" ] && peak=$kib
  done
  rm -f "$data/time.txt" "$data/stdout.txt"
  echo "$best $cpu $((peak / 1024))"
}
