#!/usr/bin/env bash
# Whole-process benchmark of batch printing: zadavivi-print writes a run of a 2 x 3 sheet (all
# nine items with text, three decoration lines, serial numbers) to PDF, for 1, 100 and 1,000
# pages (or the counts given as arguments). For each run it reports the wall time (best of
# RUNS, default 5), the peak memory (maximum resident set size from /usr/bin/time -v), the page
# count and the fonts the PDF holds (pdffonts: each should be embedded once).
#
#   bench/PrintBench.sh [PAGES...]        BUILD_DIR (default build) names the build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/common.sh"
tool="$top/${BUILD_DIR:-build}/zadavivi-print"
[ -x "$tool" ] || { echo "PrintBench: build zadavivi-print first ($tool)" >&2; exit 1; }
runs=${RUNS:-5}
work=$(mktemp -d /tmp/zadavivi-printbench-XXXXXX)
trap 'rm -rf "$work"' EXIT
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1 100 1000)


printf '%-7s %-10s %-12s %-7s %s\n' pages "best s" "max RSS MB" "pdf pp" "fonts (name: times embedded)"
for pages in "${counts[@]}"; do
    bench_design_profile "$pages" "$work/ZADAVIVI.INI"
    out="$work/run.pdf"
    bench_best_run "$runs" "$work" "$out" "$tool" --profile "$work/ZADAVIVI.INI" --output "$out"
    pp=$(pdfinfo "$out" | awk '/^Pages:/ {print $2}')
    fonts=$(pdffonts "$out" | awk 'NR > 2 { n[$1]++ } END { for (f in n) printf "%s: %d  ", f, n[f] }')
    printf '%-7s %-10s %-12s %-7s %s\n' "$pages" "$best" "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" "$pp" "$fonts"
done
