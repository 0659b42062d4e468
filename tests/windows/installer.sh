#!/usr/bin/env bash
# The installer under wine, as a user meets it. A silent install (/S) lays QLX down with its
# Chinese Start-menu entries (QLX itself working in the user's own folder), its file associations,
# the licence and the third-party list, and the installed qlx.exe converts a sample as the Linux qlx
# does. An interactive install over it, on a virtual display, first offers to take the installed
# QLX away, then shows its pages in Chinese and the GPL to accept. The silent uninstall then takes
# it all away: the registry is as it was before the first install, and the user's settings and
# recovery files are still there.
#   bash tests/windows/installer.sh DIST-FOLDER LINUX-QLX WINDOW-TEXTS-EXE
# Uses the WINEPREFIX of the caller.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
setup=$(find "$(realpath "$1")" -maxdepth 1 -name 'QLX-*-setup.exe' | head -n 1)
[ -n "$setup" ] || { echo "installer: no QLX-*-setup.exe in $1" >&2; exit 1; }
linux_qlx=$(realpath "$2")
window_texts=$(realpath "$3")
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "installer: $*" >&2
  exit 1
}
source "$here/../../scripts/virtual_display.sh"
# Before any wine program: wine's desktop keeps the display of the first one of its session.
start_virtual_display

windows_folder() { winepath -u "$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
program_files=$(winepath -u 'C:\Program Files' 2>/dev/null)
folder=$program_files/QLX
menu=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\QLX' 2>/dev/null)
# A QLX left by a run that stopped half way goes first, so that the registry starts clean.
if [ -f "$folder/Uninstall.exe" ]; then
  wine "$folder/Uninstall.exe" /S
  wineserver -w
fi
rm -rf "$folder" "$menu"

# The user's own settings and a download's recovery file, from an earlier use of QLX.
wine reg add 'HKCU\Software\QLXW\QLX\Comm' /v Port /d COM3 /f >/dev/null 2>&1
recovery=$(windows_folder '%APPDATA%')/QLXW/QLX/downloads/20240105-093000.LX5
mkdir -p "$(dirname "$recovery")"
printf 'kept\r\n' >"$recovery"

# The keys under Software of the machine and of the user, as text.
registry() {
  local hive
  for hive in 'HKLM\Software' 'HKCU\Software'; do
    wine reg export "$hive" "$work/hive.reg" /y >/dev/null 2>&1 || fail "cannot export $hive"
    iconv -f UTF-16 -t UTF-8 "$work/hive.reg"
  done
}
registry >"$work/registry-before"

wine "$setup" /S
wineserver -w
for file in qlx.exe qlx-gui.exe Qt6Core.dll platforms/qwindows.dll translations/qtbase_zh_CN.qm \
  help/index.html LICENSE THIRD-PARTY.md Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "the install lacks $file"
done
for entry in QLX 'QLX 帮助' '卸载 QLX'; do
  [ -f "$menu/$entry.lnk" ] || fail "no Start-menu entry '$entry' in $menu"
done
# The working folder that a shortcut names: the user's profile, expanded when it is started.
working_folder=$(/usr/bin/python3 - "$menu/QLX.lnk" <<'PY'
import struct, sys
link = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", link, 0x14)[0]
at = 0x4C
if flags & 0x1:  # a list of item identifiers
    at += 2 + struct.unpack_from("<H", link, at)[0]
if flags & 0x2:  # link information
    at += struct.unpack_from("<I", link, at)[0]
width = 2 if flags & 0x80 else 1
for bit in (0x4, 0x8, 0x10):  # name, relative path, working folder
    if flags & bit:
        count = struct.unpack_from("<H", link, at)[0]
        text = link[at + 2:at + 2 + count * width]
        at += 2 + count * width
        if bit == 0x10:
            print(text.decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0"))
PY
)
[ "$working_folder" = '%USERPROFILE%' ] ||
  fail "QLX from the Start menu works in '$working_folder', not in the user's folder"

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

# The interactive install over it, a page at a time: waits for the page to show its text, keeps
# what the window shows, and presses the button.
LC_ALL=C.UTF-8 wine "$setup" >/dev/null 2>&1 &
page() {
  printf '%s\n%s\n%s\n' 'QLX 安装' "$1" "$2" | timeout 120 wine "$window_texts" >"$work/page-$3" ||
    fail "the installer showed no page with '$1' and the button '$2': $(cat "$work/page-$3")"
}
# Wine's own buttons (OK) speak wine's language; the text is the installer's.
page 'QLX 已经安装在' OK installed
page '欢迎使用 QLX 安装程序' '下一步(&N) >' welcome
page 'GNU GENERAL PUBLIC LICENSE' '我接受(&I)' licence
page '选择 QLX 的安装文件夹' '下一步(&N) >' folder
page '选择开始菜单文件夹' '安装(&I)' menu
page 'QLX 安装程序结束' '完成(&F)' finish
wineserver -w
grep -q '许可证协议' "$work/page-licence" || fail "the licence page has no Chinese title"
# The licence shown is LICENSE word for word, whatever the control did with its line ends.
/usr/bin/python3 - "$work/page-licence" "$folder/LICENSE" <<'PY' || fail "the licence page does not show the GPL whole"
import sys
shown, licence = (" ".join(open(name, encoding="utf-8", errors="replace").read().split())
                  for name in sys.argv[1:])
sys.exit(0 if licence.startswith("GNU GENERAL PUBLIC LICENSE Version 3") and licence in shown else 1)
PY
[ -f "$folder/qlx.exe" ] && [ -f "$menu/QLX.lnk" ] || fail "the interactive install left no QLX"

wine "$folder/Uninstall.exe" /S
wineserver -w
for _ in $(seq 100); do [ -e "$folder/qlx.exe" ] || break; sleep 0.1; done
[ ! -e "$folder" ] || fail "the uninstaller left $(ls "$folder")"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu folder"
registry >"$work/registry-after"
diff "$work/registry-before" "$work/registry-after" >&2 || fail "the uninstaller left the registry changed"
wine reg query 'HKCU\Software\QLXW\QLX\Comm' /v Port >/dev/null 2>&1 ||
  fail "the uninstaller took the user's settings"
[ -f "$recovery" ] || fail "the uninstaller took the recovery file"
echo "installer: installed in Chinese with the GPL, converted as on Linux, and uninstalled leaving" \
  "the registry as it was and the user's files"
