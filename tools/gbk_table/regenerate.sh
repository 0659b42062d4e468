#!/bin/bash
# Writes src/core/worktext/gbk_table.h from this machine's glibc iconv "GBK". The table is kept in
# the repository, so that no build needs iconv; run this only to follow a change of glibc, and let
# the codec's iconv test confirm the result.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/generator" "$here/gbk_table_generator.cpp"
"$work/generator" > "$work/gbk_table.h"
mv "$work/gbk_table.h" "$root/src/core/worktext/gbk_table.h"
