#!/usr/bin/env bash
# Whole-process benchmark of batch printing's file encoders, each run beside a baseline build in
# the same run (BASELINE_DIR: a build directory of the revision to compare with; without it only
# this build is measured). The design is bench/PrintBench.sh's 2 x 3 sheet.
#   PNG: seconds per 600 dpi page ((time of 1 + N pages - time of 1 page) / N) and bytes a page.
#   SVG: bytes a page and seconds for N pages.
#   PDF: seconds for 1,000 pages and the ratio to the baseline.
# Times are the best of RUNS (default 5) wall-clock runs; the PDF run's processor time (user +
# system) is given too, since a busy machine disturbs it less.
#
#   BASELINE_DIR=/path/to/old/build bench/FileBench.sh      BUILD_DIR (default build) names this build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/common.sh"
runs=${RUNS:-5}
png_pages=${PNG_PAGES:-10}
work=$(mktemp -d /tmp/zadavivi-filebench-XXXXXX)
trap 'rm -rf "$work"' EXIT

builds=("this:$top/${BUILD_DIR:-build}")
[ -n "${BASELINE_DIR:-}" ] && builds=("baseline:$BASELINE_DIR" "${builds[@]}")
for b in "${builds[@]}"; do
    [ -x "${b#*:}/zadavivi-print" ] || { echo "FileBench: no zadavivi-print in ${b#*:}" >&2; exit 1; }
done

bench_design_profile 1 "$work/p1.ini"
bench_design_profile $((png_pages + 1)) "$work/pn.ini"
bench_design_profile 1000 "$work/p1000.ini"

best() { # command...: best wall time in seconds over $runs runs
    local b=
    for _ in $(seq "$runs"); do
        local s e
        s=$(date +%s%N)
        "$@" >/dev/null
        e=$(date +%s%N)
        local t=$(( e - s ))
        if [ -z "$b" ] || [ "$t" -lt "$b" ]; then b=$t; fi
    done
    awk -v ns="$b" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

cpu() { # command...: best user + system seconds over $runs runs (less disturbed by a busy machine)
    local b=
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%U %S" -o "$work/cpu.txt" "$@" >/dev/null
        local t
        t=$(awk '{ printf "%.3f", $1 + $2 }' "$work/cpu.txt")
        if [ -z "$b" ] || awk -v a="$t" -v c="$b" 'BEGIN { exit !(a < c) }'; then b=$t; fi
    done
    echo "$b"
}

declare -A pdf pdfcpu
printf '%-9s %-18s %-14s %-14s %-14s %-10s %-15s %-10s\n' build "png s/600dpi page" "png bytes/pp" "svg bytes/pp" \
    "pdf 1000 pp s" "ratio" "pdf cpu s" "ratio"
for b in "${builds[@]}"; do
    name=${b%%:*} tool="${b#*:}/zadavivi-print"
    out="$work/$name"
    mkdir -p "$out"
    t1=$(best "$tool" --profile "$work/p1.ini" --dpi 600 --output "$out/one.png")
    tn=$(best "$tool" --profile "$work/pn.ini" --dpi 600 --output "$out/many.png")
    png_pp=$(awk -v a="$t1" -v b="$tn" -v n="$png_pages" 'BEGIN { printf "%.3f", (b - a) / n }')
    png_bytes=$(stat -c %s "$out/one.png")
    "$tool" --profile "$work/p1.ini" --output "$out/one.svg"
    svg_bytes=$(stat -c %s "$out/one.svg")
    pdf[$name]=$(best "$tool" --profile "$work/p1000.ini" --output "$out/run.pdf")
    pdfcpu[$name]=$(cpu "$tool" --profile "$work/p1000.ini" --output "$out/run.pdf")
    ratio=- cpuratio=-
    if [ -n "${pdf[baseline]:-}" ]; then
        ratio=$(awk -v a="${pdf[$name]}" -v b="${pdf[baseline]}" 'BEGIN { printf "%.2f", a / b }')
        cpuratio=$(awk -v a="${pdfcpu[$name]}" -v b="${pdfcpu[baseline]}" 'BEGIN { printf "%.2f", a / b }')
    fi
    printf '%-9s %-18s %-14s %-14s %-14s %-10s %-15s %-10s\n' "$name" "$png_pp" "$png_bytes" "$svg_bytes" \
        "${pdf[$name]}" "$ratio" "${pdfcpu[$name]}" "$cpuratio"
done
