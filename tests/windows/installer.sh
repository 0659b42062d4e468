#!/usr/bin/env bash
# The installer under wine: a silent install (/S) lays QLX down with its Start-menu entries and
# file associations, the installed qlx.exe converts a sample as the Linux qlx does, and the silent
# uninstall takes it all away again.
#   bash tests/windows/installer.sh DIST-FOLDER LINUX-QLX
# Uses the WINEPREFIX of the caller.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
setup=$(find "$(realpath "$1")" -maxdepth 1 -name 'QLX-*-setup.exe' | head -n 1)
[ -n "$setup" ] || { echo "installer: no QLX-*-setup.exe in $1" >&2; exit 1; }
linux_qlx=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"; wineserver -k 2>/dev/null || true' EXIT
fail() {
  echo "installer: $*" >&2
  exit 1
}

program_files=$(winepath -u 'C:\Program Files' 2>/dev/null)
folder=$program_files/QLX
rm -rf "$folder"
wine "$setup" /S
wineserver -w
for file in qlx.exe qlx-gui.exe Qt6Core.dll platforms/qwindows.dll translations/qtbase_zh_CN.qm \
  help/index.html Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "the install lacks $file"
done

menu=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\QLX' 2>/dev/null)
ls "$menu"/*.lnk >/dev/null 2>&1 || fail "no Start-menu entry in $menu"

association() { wine reg query "HKLM\\Software\\Classes\\$1" /ve 2>/dev/null | tr -d '\r'; }
association .lx5 | grep -q 'QLX.StationData' || fail ".lx5 does not open in QLX"
association 'QLX.LevelData\shell\open\command' | grep -q 'qlx-gui.exe' ||
  fail "the level data's open command does not start qlx-gui.exe"
wine reg query 'HKLM\Software\Classes\.txt\OpenWithProgids' /v QLX.Text >/dev/null 2>&1 ||
  fail "QLX is not offered for .txt"

cp "$root/samples/points.DAT" "$work/"
(cd "$work" && wine "$folder/qlx.exe" convert cass-to-control points.DAT -o installed.KZD)
"$linux_qlx" convert cass-to-control "$work/points.DAT" -o "$work/linux.KZD"
cmp "$work/installed.KZD" "$work/linux.KZD" || fail "the installed qlx.exe converts otherwise"

wine "$folder/Uninstall.exe" /S
wineserver -w
for _ in $(seq 100); do [ -e "$folder/qlx.exe" ] || break; sleep 0.1; done
[ ! -e "$folder/qlx.exe" ] || fail "the uninstaller left qlx.exe"
if association .lx5 | grep -q QLX; then fail "the uninstaller left .lx5 to QLX"; fi
echo "installer: installed, converted as on Linux, associated, and uninstalled"
