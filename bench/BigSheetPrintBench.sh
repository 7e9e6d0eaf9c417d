#!/usr/bin/env bash
# Whole-process benchmark of one PDF page of a big sheet: zadavivi-print prints page 1 of a
# 1000 x 1000 sheet of 0.78 x 0.48 inch labels (all nine items with text, three decoration
# lines, serial numbers) on A4. Reports the wall time (best of RUNS, default 3), the peak memory
# (maximum resident set size from /usr/bin/time -v) and the PDF's size. MAX (default 32000) is
# the last serial number; 32767 never runs out, so every label is numbered and drawn.
#
#   bench/BigSheetPrintBench.sh [COLUMNS ROWS]     BUILD_DIR (default build) names the build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/common.sh"
bench_print_tool BigSheetPrintBench
runs=${RUNS:-3}
columns=${1:-1000}
rows=${2:-1000}
work=$(mktemp -d /tmp/zadavivi-bigsheet-XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$columns" "$rows" "$work/ZADAVIVI.INI" "${MAX:-32000}" <<'PY'
import sys
columns, rows, path, last = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
items = ["タイトル1", "タイトル2", "サブタイトル1", "サブタイトル2", "社名1", "社名2", "シリアル", "その他1", "その他2"]
lines = ["[Option]", "CurTitle=ベンチ", "[ベンチ]", f"Column={columns}", f"Line={rows}", "MaxPage=1",
         "Initial=1", f"Max={last}", "Width=78", "Height=48", "Gap=2", "Top=10", "Left=10"]
for i, item in enumerate(items):
    text = "No.%i" if item == "シリアル" else "見本ABC"
    lines += [f"{item}={text}", f"{item}xpos={2 + i}", f"{item}ypos={4 * i}",
              f"{item}Font=-{4 + i % 3} 0 0 0 400 0 0 0 128 1 2 1 1 {i * 40}", f"{item}FontFace=ＭＳ ゴシック"]
for n in (1, 2, 3):
    lines += [f"Line{n}sx=1", f"Line{n}sy={10 * n}", f"Line{n}ex=70", f"Line{n}ey={10 * n}", f"Line{n}Col={255 * n}"]
open(path, "wb").write(("\r\n".join(lines) + "\r\n").encode("cp932"))
PY

out="$work/page.pdf"
bench_best_run "$runs" "$work" "$out" "$tool" --profile "$work/ZADAVIVI.INI" --output "$out"
printf '%-12s %-6s %-10s %-12s %-10s %s\n' sheet Max "best s" "max RSS MB" "pdf KB" "pdf pages"
printf '%-12s %-6s %-10s %-12s %-10s %s\n' "${columns}x${rows}" "${MAX:-32000}" "$best" \
    "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" "$(( $(stat -c %s "$out") / 1024 ))" \
    "$(pdfinfo "$out" | awk '/^Pages:/ {print $2}')"
