#!/usr/bin/env bash
# What listing the sheet catalogue costs on top of starting the batch printer: the median wall
# time of `zadavivi-print --list-sheets` and of `zadavivi-print --version` over N runs each.
# Usage: bench/ListSheetsBench.sh [runs]   (default 30)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe="$top/${BUILD_DIR:-build}/zadavivi-print"
[ -x "$exe" ] || { echo "list-sheets: build the program first ($exe is missing)" >&2; exit 1; }
runs=${1:-30}

median_ms() {
    local i start end
    for i in $(seq "$runs"); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        echo $(((end - start) / 1000))
    done | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f", t[int((NR + 1) / 2)] / 1000 }'
}

"$exe" --list-sheets >/dev/null # warm the file cache once
version=$(median_ms "$exe" --version)
list=$(median_ms "$exe" --list-sheets)
word=$(median_ms "$exe" --list-sheets avery diskette)
echo "over $runs runs (median): --version $version ms, --list-sheets $list ms," \
    "--list-sheets avery diskette $word ms"
awk -v a="$list" -v b="$version" 'BEGIN { printf "listing costs %.2f ms more than --version\n", a - b }'
