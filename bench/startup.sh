#!/usr/bin/env bash
# Start-up time: from process start to the first painted sheet of the main window, under Xvfb,
# on a sample profile in a temporary directory. The program, run with
# ZADAVIVI_EXIT_AFTER_FIRST_PAINT=1, prints the moment of its first view paint and ends; the
# figure is that moment minus the moment just before the process was started.
# Usage: bench/startup.sh [runs]   (default 20). With hyperfine installed it also reports the
# whole run, exit included. PROFILE=file starts on a copy of that profile instead (a big sheet,
# say: the first paint is then the cost of painting it).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe="$top/${BUILD_DIR:-build}/zadavivi"
[ -x "$exe" ] || { echo "startup: build the program first ($exe is missing)" >&2; exit 1; }
runs=${1:-20}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/config"
if [ -n "${PROFILE:-}" ]; then
    cp "$PROFILE" "$tmp/config/ZADAVIVI.INI"
else
    printf '[Option]\r\nCurTitle=Default\r\n[Default]\r\nColumn=2\r\nLine=5\r\nInitial=1\r\nMax=99\r\n' \
        > "$tmp/config/ZADAVIVI.INI"
fi
export XDG_CONFIG_HOME="$tmp/config" ZADAVIVI_EXIT_AFTER_FIRST_PAINT=1

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    exe=$1 runs=$2
    "$exe" >/dev/null 2>&1 || true   # warm the file cache once
    for i in $(seq "$runs"); do
        start=$(date +%s%N)
        painted=$("$exe" 2>/dev/null | sed -n "s/^first-paint-realtime-ns //p")
        [ -n "$painted" ] || { echo "startup: no paint reported" >&2; exit 1; }
        echo $(( (painted - start) / 1000 ))
    done | sort -n | awk -v runs="$runs" "
        { t[NR] = \$1 }
        END { printf \"start-up to first painted sheet over %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n\",
                     runs, t[int((NR + 1) / 2)] / 1000, t[1] / 1000, t[NR] / 1000 }"
    if command -v hyperfine >/dev/null; then
        hyperfine --warmup 2 --runs "$runs" "$exe"
    fi
' _ "$exe" "$runs"
