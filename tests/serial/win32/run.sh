#!/usr/bin/env bash
# The Win32 serial backend's own test, under wine: builds win32_comm_test.exe with the mingw-w64
# cross compiler and runs it on wine's COM5, a pseudo-terminal whose far end plays the instrument
# here. A download arrives in two parts split inside a two-byte character and ends with 0x04; a
# write the instrument does not take is dropped; the upload must arrive byte for byte; then the
# link is taken away.
#   bash tests/serial/win32/run.sh
# WINEPREFIX, when set to a prepared prefix, is used (its COM5 is relinked); otherwise a
# throwaway one is made. Exit status 0 when the test passed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
cxx=${QLX_MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
work=$(mktemp -d)
socat_pid=
capture_pid=
test_pid=

cleanup() {
  for pid in $test_pid $capture_pid $socat_pid; do kill "$pid" 2>/dev/null || true; done
  [ -z "$capture_pid" ] || kill -CONT "$capture_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "win32 serial test: $*" >&2
  [ -f "$work/status" ] && sed 's/^/  status: /' "$work/status" >&2
  exit 1
}

# Waits up to 30 s for a line of the status file that matches $1.
wait_status() {
  for _ in $(seq 1500); do
    grep -q -- "$1" "$work/status" 2>/dev/null && return 0
    [ -n "$test_pid" ] && ! kill -0 "$test_pid" 2>/dev/null && fail "the test ended before: $1"
    sleep 0.02
  done
  fail "no '$1' within 30 s"
}

"$cxx" -std=c++20 -O1 -Wall -Wextra -Werror -static -I"$root/src" -I"$root/src/core" \
  "$here/win32_comm_test.cpp" "$root/src/platform/serial/win32_comm.cpp" \
  -o "$work/win32_comm_test.exe"

export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$work/wine}
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1

socat pty,raw,echo=0,link="$work/port" pty,raw,echo=0,link="$work/instrument" &
socat_pid=$!
for _ in $(seq 500); do [ -e "$work/port" ] && [ -e "$work/instrument" ] && break; sleep 0.01; done
[ -e "$work/instrument" ] || fail "socat made no pseudo-terminal pair"
# Wine's own way to a COM port: its mount manager links dosdevices/com5 and lists the port in
# the registry when the server starts next.
wine reg add 'HKLM\Software\Wine\Ports' /v COM5 /t REG_SZ /d "$work/port" /f >/dev/null
wineserver -w
ln -sfn "$work/port" "$WINEPREFIX/dosdevices/com5"
# The server opens the device for the program and so takes the pseudo-terminal as its controlling
# terminal: when the link goes it is hung up on and lists its objects, which go to a log here.
wineserver -p 2>"$work/wineserver.log"

# The instrument: fd 3 holds its end open; what arrives is kept in `received`.
exec 3<>"$work/instrument"
cat <&3 >"$work/received" &
capture_pid=$!

: >"$work/status"
wine "$work/win32_comm_test.exe" COM5 "$(winepath -w "$work/status")" \
  "$(winepath -w "$work/sent")" &
test_pid=$!

wait_status "download ready"
printf 'A,1.000,2.000,3.000\r\n\xB2' >&3
wait_status "^got 22$"
printf '\xE2\xB5\xE3,4.000,5.000,6.000\r\n\x04' >&3
wait_status "download done"

# The instrument stops reading while the program writes more than the link holds.
wait_status "ready for a stuck write"
kill -STOP "$capture_pid"
printf '\x06' >&3
wait_status "stuck write dropped"
kill -CONT "$capture_pid"

# What came of the dropped write (a run of S) arrives before the upload.
wait_status "upload sent"
expected=$(sed -n 's/^upload sent //p' "$work/status")
received_upload() { perl -0777 -pe 's/\AS*//' "$work/received"; }
for _ in $(seq 500); do
  [ "$(received_upload | wc -c)" -ge "$expected" ] && break
  sleep 0.02
done
received_upload | cmp - "$work/sent" || fail "the upload did not arrive byte for byte"

wait_status "waiting for the link to go"
exec 3>&-
kill "$capture_pid" "$socat_pid"
wait "$socat_pid" 2>/dev/null || true
socat_pid=

status=0
wait "$test_pid" || status=$?
test_pid=
[ "$status" -eq 0 ] || fail "win32_comm_test.exe exited with $status"
grep -q '^passed$' "$work/status" || fail "the test did not pass"
echo "win32 serial test passed"
