#!/usr/bin/env bash
# Whole-process benchmark of codes on every label: zadavivi-print prints PAGES pages (default
# 1000) of the benchmarks' 2 x 3 sheet to one PDF, the serial item drawn as a QR code of
# "https://example.org/disk/%i" on every label (6,000 codes), the other items as text. Reports
# the wall time (best of RUNS, default 3), the peak memory (maximum resident set size from
# /usr/bin/time -v), the PDF's size and pages. KIND (default QR) picks the kind: QR or
# DATAMATRIX encode the address, CODE128 or CODE39 "DISK-%i".
#
#   bench/BarcodePrintBench.sh [PAGES]     BUILD_DIR (default build) names the build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/common.sh"
bench_print_tool BarcodePrintBench
runs=${RUNS:-3}
pages=${1:-1000}
kind=${KIND:-QR}
work=$(mktemp -d /tmp/zadavivi-barcode-XXXXXX)
trap 'rm -rf "$work"' EXIT

bench_design_profile "$pages" "$work/ZADAVIVI.INI"
python3 - "$work/ZADAVIVI.INI" "$kind" <<'PY'
import sys
path, kind = sys.argv[1], sys.argv[2]
text = open(path, "rb").read().decode("cp932")
text = text.replace("シリアル=No.%i", "シリアル=https://example.org/disk/%i" if kind in ("QR", "DATAMATRIX") else "シリアル=DISK-%i")
text += f"シリアルBarcode={kind}\r\nシリアルBarcodeWidth=70\r\nシリアルBarcodeHeight=70\r\n"
open(path, "wb").write(text.encode("cp932"))
PY

out="$work/run.pdf"
bench_best_run "$runs" "$work" "$out" "$tool" --profile "$work/ZADAVIVI.INI" --output "$out"
printf '%-10s %-6s %-10s %-12s %-10s %s\n' kind pages "best s" "max RSS MB" "pdf KB" "pdf pages"
printf '%-10s %-6s %-10s %-12s %-10s %s\n' "$kind" "$pages" "$best" \
    "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" "$(( $(stat -c %s "$out") / 1024 ))" \
    "$(pdfinfo "$out" | awk '/^Pages:/ {print $2}')"
