#!/usr/bin/env bash
# The serial link over a socat pty pair with a simulated instrument: a 2 MB total-station download
# at 115200 baud through `qlx download` and through the window, and a 2,000-line upload through
# `qlx upload` with the pauses shortened to 1 %. Checks that no byte is lost, that the text is
# complete within 300 ms of the last byte, and reports the CPU time (near 0 while no data comes).
#
# usage: bench/serial/run.sh        (about 7 minutes: each download takes 182 s at 115200 baud)
set -euo pipefail
cd "$(dirname "$0")/../.."

data=bench/data/serial
build=build-bench-serial
mkdir -p "$data"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQLX_BENCH=ON >/dev/null
cmake --build "$build" --target qlx qlx_serial_window_bench >/dev/null
qlx=$build/src/cli/qlx

station=$data/station-2.LX5
[ -s "$station" ] || python3 bench/generate.py coord 2 "$station"

# About 5,000 control points make 2,000 upload lines.
upload=$data/upload-2000.txt
if [ ! -s "$upload" ]; then
  python3 -c '
import sys
with open(sys.argv[1], "w") as out:
    for i in range(1, 5020):
        out.write(f"P{i},{34560 + i * 0.731:.3f},{51200 + i * 1.117:.3f},{45 + i % 97 * 0.01:.3f}\r\n")
' "$data/control-5019.KZD"
  "$qlx" convert control-to-upload "$data/control-5019.KZD" -o "$upload"
fi

status=0
check() {  # JSON line, then the aim on the ms figure
  echo "$1"
  python3 -c '
import json, sys
r = json.loads(sys.argv[1])
ms = r.get("ms from last byte to complete text")
sys.exit(0 if ms is None or ms <= 300 else 1)' "$1" || { echo "missed: text complete within 300 ms"; status=1; }
}

echo "qlx download, $(stat -c %s "$station") bytes at 115200 baud:"
check "$(python3 bench/serial/drive.py download "$station" --out "$data/cli-out.LX5" -- \
  "$qlx" download --device '{port}' --baud 115200 -o "$data/cli-out.LX5")" || status=1

echo "window download, same data:"
check "$(python3 bench/serial/drive.py download "$station" --out "$data/window-out.LX5" \
  --open-line "port open" -- \
  "$build/bench/serial/qlx_serial_window_bench" '{port}' "$data/window-out.LX5")" || status=1

echo "qlx upload, $(grep -c . "$upload") lines, pauses at 1 %:"
python3 bench/serial/drive.py upload "$upload" --pause-percent 1 -- \
  "$qlx" upload --device '{port}' --baud 115200 "$upload" || status=1

exit $status
