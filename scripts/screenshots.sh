#!/usr/bin/env bash
# Makes the README's two pictures again, as the programs of this tree show them:
#   docs/window.png       the window with a site's points and the plan view beside them
#   docs/field-book.png   the field book's sheet 检查, as the spreadsheet application prints it
# Runs on a virtual display of its own, with settings and data folders of its own, so neither the
# desktop nor the user's settings are touched. Run it at each release.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target qlx qlx-gui

work=$(mktemp -d)
xvfb_pid=
gui_pid=
cleanup() {
  for pid in $gui_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

# A small site: three control points, a house, a road and some trees (name,code,east,north,height).
iconv -f UTF-8 -t GBK >"$work/示例.DAT" <<'SITE'
K1,控制点,500.000,3420.000,45.210
K2,控制点,560.000,3425.000,46.005
K3,控制点,545.000,3480.000,45.870
F1,房,515.000,3445.000,45.512
F2,房,530.000,3445.000,45.498
F3,房,530.000,3458.000,45.531
F4,房,515.000,3458.000,45.540
L1,路,498.000,3432.000,45.102
L2,路,512.000,3433.500,45.188
L3,路,526.000,3434.200,45.240
L4,路,540.000,3433.800,45.301
L5,路,554.000,3432.600,45.377
S1,树,505.500,3462.300,45.930
S2,树,538.200,3466.900,46.112
S3,树,551.700,3450.400,45.860
S4,树,522.400,3471.800,46.204
SITE

source scripts/virtual_display.sh
start_virtual_display

(cd "$work" && exec "$root/build/src/app/qlx-gui" 示例.DAT) &
gui_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '示例.DAT - QLX' | head -n 1)
xdotool windowmove "$window" 0 0 windowsize --sync "$window" 1000 600
xdotool windowfocus --sync "$window" 2>/dev/null || true
# 数据处理 is the fourth menu, and 点位图 its last item.
xdotool key --delay 150 alt+f Right Right Right Up Return
sleep 2
import -window "$window" "$work/window.png"
kill "$gui_pid"
gui_pid=

# The book of the sample run between two known heights, printed to PDF; the first page of 检查 is
# the one with the page check.
build/src/cli/qlx fieldbook samples/level.LV1 -o "$work/book.xlsx" --class 4 \
  --heights 45.210,47.164
soffice --headless "-env:UserInstallation=file://$work/office" --convert-to pdf \
  --outdir "$work" "$work/book.xlsx" >/dev/null
pages=$(pdfinfo "$work/book.pdf" | awk '/^Pages:/ { print $2 }')
for page in $(seq "$pages"); do
  if pdftotext -f "$page" -l "$page" "$work/book.pdf" - | grep -q '页校核'; then
    pdftoppm -f "$page" -l "$page" -r 110 -png -singlefile "$work/book.pdf" "$work/check"
    break
  fi
done
# Without the page's footer and margins.
convert "$work/check.png" -gravity South -chop 0x10% -trim +repage -bordercolor white \
  -border 16 "$work/field-book.png"
# Only once both are made, so a failed run leaves the pictures there were.
mv "$work/window.png" "$work/field-book.png" docs/
ls -l docs/window.png docs/field-book.png
