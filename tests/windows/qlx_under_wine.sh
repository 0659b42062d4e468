#!/usr/bin/env bash
# Runs qlx.exe (QLX_EXE) under wine as the Linux serial tests run qlx: the pseudo-terminal a test
# names with --device becomes wine's COM5, and wine's console line ends are taken back to LF.
set -euo pipefail
args=()
while [ $# -gt 0 ]; do
  if [ "$1" = --device ] && [ $# -gt 1 ]; then
    ln -sfn "$(readlink -f "$2")" "$WINEPREFIX/dosdevices/com5"
    args+=(--device COM5)
    shift 2
    continue
  fi
  args+=("$1")
  shift
done
exec wine "$QLX_EXE" "${args[@]}" 2> >(sed -u 's/\r$//' >&2)
