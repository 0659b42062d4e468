#!/usr/bin/env bash
# The window under wine on a virtual display: qlx-gui.exe opens a sample named on its command line
# (as a double click on the file does), converts it by keyboard through 数据处理 ›
# 转换南方CASS到控制点, and saves the result through the save dialog; the saved file must be what
# the Linux qlx writes. Screenshots are kept beside the deploy folder (window-*.png) to be looked
# at.
#   bash tests/windows/window.sh DEPLOY-FOLDER LINUX-QLX
# Uses the WINEPREFIX of the caller.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
deploy=$(realpath "$1")
linux_qlx=$(realpath "$2")
shots=$(dirname "$deploy")
work=$(mktemp -d)
xvfb_pid=
gui_pid=
cleanup() {
  for pid in $gui_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
shoot() { import -display "$DISPLAY" -window root "$shots/window-$1.png"; }
fail() {
  echo "window: $*" >&2
  shoot failed 2>/dev/null && echo "window: the screen is in $shots/window-failed.png" >&2
  exit 1
}
# Waits up to 60 s for a window whose title holds $1, and prints its id.
window_named() {
  timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1 ||
    fail "no window named '$1' within 60 s"
}
keys() { xdotool key --delay 150 "$@"; }

source "$here/../../scripts/virtual_display.sh"
start_virtual_display

cp "$root/samples/points.DAT" "$work/"
(cd "$work" && exec wine "$deploy/qlx-gui.exe" points.DAT) &
gui_pid=$!
window=$(window_named points.DAT)
sleep 2
shoot opened

# 数据处理 is the fourth menu; 转换南方CASS到控制点 the seventh entry that can be chosen in it,
# after 水准网平差....
xdotool windowfocus --sync "$window" 2>/dev/null || true
keys alt+f Right Right Right Down Down Down Down Down Down Return
sleep 2
shoot converted
keys ctrl+s
dialog=$(window_named 另存为)
# A fresh wine prefix may map the dialog before its name field takes keys: the name is typed again
# while the dialog is still open.
for _ in 1 2 3; do
  sleep 2
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  keys ctrl+a
  xdotool type --delay 20 "$(winepath -w "$work/saved.KZD")"
  keys Return
  for _ in $(seq 100); do [ -s "$work/saved.KZD" ] && break; sleep 0.1; done
  [ -s "$work/saved.KZD" ] && break
  xdotool search --onlyvisible --name 另存为 >/dev/null 2>&1 || break
done
[ -s "$work/saved.KZD" ] || fail "nothing was saved"
sleep 1
shoot saved

"$linux_qlx" convert cass-to-control "$work/points.DAT" -o "$work/linux.KZD"
cmp "$work/saved.KZD" "$work/linux.KZD" || fail "the window saved otherwise than the Linux qlx writes"
echo "window: opened, converted and saved as on Linux; screenshots in $shots/window-*.png"
