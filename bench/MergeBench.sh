#!/usr/bin/env bash
# Whole-process benchmark of a merged run: zadavivi-print prints the benchmarks' 2 x 3 sheet with
# one label a row of a CSV file (two columns merged into two items, the serial numbered) to one
# PDF, for each row count given (default 1000 and 10000). Reports the wall time (best of RUNS,
# default 3), the peak memory (maximum resident set size from /usr/bin/time -v), the PDF's size
# and pages, and how much the memory grew from the first count to each other one.
#
#   bench/MergeBench.sh [ROWS...]     BUILD_DIR (default build) names the build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/common.sh"
bench_print_tool MergeBench
runs=${RUNS:-3}
[ $# -gt 0 ] || set -- 1000 10000
work=$(mktemp -d /tmp/zadavivi-merge-XXXXXX)
trap 'rm -rf "$work"' EXIT

bench_design_profile 1 "$work/ZADAVIVI.INI"
# Two items take the row's values; the rest of the design stays as it is.
python3 - "$work/ZADAVIVI.INI" <<'PY'
import sys
path = sys.argv[1]
text = open(path, "rb").read().decode("cp932")
text = text.replace("タイトル1=タイトル1 フロッピー ラベル", "タイトル1=%{disk}")
text = text.replace("社名1=社名1 フロッピー ラベル", "社名1=%{owner} 様")
open(path, "wb").write(text.encode("cp932"))
PY

printf '%-8s %-10s %-12s %-10s %-10s %s\n' rows "best s" "max RSS MB" "pdf KB" "pdf pages" "RSS growth"
first_rss=
for rows in "$@"; do
    python3 - "$rows" "$work/rows.csv" <<'PY'
import sys
rows, path = int(sys.argv[1]), sys.argv[2]
with open(path, "w", encoding="utf-8", newline="") as f:
    f.write("disk,owner\r\n")
    for i in range(rows):
        f.write(f"FD-{i:05d},\"山田 {i}, 営業部\"\r\n")
PY
    out="$work/run.pdf"
    bench_best_run "$runs" "$work" "$out" "$tool" --profile "$work/ZADAVIVI.INI" \
        --data "$work/rows.csv" --output "$out"
    [ -n "$first_rss" ] || first_rss=$rss
    printf '%-8s %-10s %-12s %-10s %-10s %s\n' "$rows" "$best" \
        "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" "$(( $(stat -c %s "$out") / 1024 ))" \
        "$(pdfinfo "$out" | awk '/^Pages:/ {print $2}')" \
        "$(awk -v a="$rss" -v b="$first_rss" 'BEGIN { printf "%+.0f%%", (a - b) * 100 / b }')"
done
