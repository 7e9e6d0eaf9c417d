#!/usr/bin/env bash
# Whole-process benchmark of the drawing routes, for one build or several side by side (the
# builds named in BUILDS, default "build"; e.g. BUILDS="build-base build" to set an earlier
# build beside this one in the same run). For each build:
#   - 1,000 PDF pages of the benchmarks' 2 x 3 sheet (bench/common.sh) in the default fonts, and
#     the same sheet with every item at 0.20 inch in regular weight and in bold (a weight the
#     Japanese faces have no face for: the surface makes it), with bold's cost against regular;
#   - one PDF page of a 32767 x 32767 sheet with every label numbered (BigSheetPrintBench.sh's
#     design, Max 32767);
#   - one 600-dpi PNG page of the bold sheet;
#   - one paint of the dense 10 x 20 bold sheet on a 96-dpi picture (bench_DrawBench), when the
#     build has it, and one paint of the 32767-square sheet of cut lines only in a window
#     (bench_BigSheetBench).
# Each figure is the best wall time of RUNS (default 3) and the largest peak memory (maximum
# resident set size), with the output's size.
#
#   BUILDS="build-base build" bench/RenderBench.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/common.sh"
runs=${RUNS:-3}
work=$(mktemp -d /tmp/zadavivi-renderbench-XXXXXX)
trap 'rm -rf "$work"' EXIT

# weighted_profile IN OUT WEIGHT: IN with every item's font at 0.20 inch in WEIGHT.
weighted_profile() {
    python3 - "$1" "$2" "$3" <<'PY'
import sys
src, dst, weight = sys.argv[1], sys.argv[2], sys.argv[3]
text = open(src, "rb").read().decode("cp932")
items = ["タイトル1", "タイトル2", "サブタイトル1", "サブタイトル2", "社名1", "社名2", "シリアル", "その他1", "その他2"]
fonts = "".join(f"{i}Font=-20 0 0 0 {weight} 0 0 0 128 0 0 0 0 0\r\n" for i in items)
open(dst, "wb").write(text.replace("[ベンチ]\r\n", "[ベンチ]\r\n" + fonts).encode("cp932"))
PY
}

bench_design_profile 1000 "$work/plain.ini"
weighted_profile "$work/plain.ini" "$work/regular.ini" 400
weighted_profile "$work/plain.ini" "$work/bold.ini" 700
bench_design_profile 1 "$work/one.ini"
weighted_profile "$work/one.ini" "$work/bold1.ini" 700
python3 - "$work/huge.ini" <<'PY'
import sys
items = ["タイトル1", "タイトル2", "サブタイトル1", "サブタイトル2", "社名1", "社名2", "シリアル", "その他1", "その他2"]
lines = ["[Option]", "CurTitle=ベンチ", "[ベンチ]", "Column=32767", "Line=32767", "MaxPage=1",
         "Initial=1", "Max=32767", "Width=78", "Height=48", "Gap=2", "Top=10", "Left=10"]
for i, item in enumerate(items):
    text = "No.%i" if item == "シリアル" else "見本ABC"
    lines += [f"{item}={text}", f"{item}xpos={2 + i}", f"{item}ypos={4 * i}",
              f"{item}Font=-{4 + i % 3} 0 0 0 400 0 0 0 128 1 2 1 1 {i * 40}", f"{item}FontFace=ＭＳ ゴシック"]
for n in (1, 2, 3):
    lines += [f"Line{n}sx=1", f"Line{n}sy={10 * n}", f"Line{n}ex=70", f"Line{n}ey={10 * n}", f"Line{n}Col={255 * n}"]
open(sys.argv[1], "wb").write(("\r\n".join(lines) + "\r\n").encode("cp932"))
PY

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
size_kb() { echo $(( $(stat -c %s "$1") / 1024 )); }

printf '%-12s %-26s %-8s %-10s %-10s %s\n' build run "best s" "max RSS MB" "out KB" "against"
for build in ${BUILDS:-build}; do
    case "$build" in /*) dir=$build ;; *) dir="$top/$build" ;; esac
    tool="$dir/zadavivi-print"
    [ -x "$tool" ] || { echo "RenderBench: no zadavivi-print in $dir" >&2; exit 1; }
    declare -A secs=() kb=()
    for run in plain regular bold; do
        out="$work/$run.pdf"
        bench_best_run "$runs" "$work" "$out" "$tool" --profile "$work/$run.ini" --output "$out"
        secs[$run]=$best
        kb[$run]=$(size_kb "$out")
        against=
        [ "$run" = bold ] && against=$(awk -v bt="$best" -v rt="${secs[regular]}" -v bs="${kb[bold]}" -v rs="${kb[regular]}" \
            'BEGIN { printf "bold/regular: time %.2f, size %.2f", bt / rt, bs / rs }')
        printf '%-12s %-26s %-8s %-10s %-10s %s\n' "$build" "1000 pages, $run" "$best" "$(mb "$rss")" "${kb[$run]}" "$against"
    done
    out="$work/huge.pdf"
    bench_best_run "$runs" "$work" "$out" "$tool" --profile "$work/huge.ini" --output "$out"
    printf '%-12s %-26s %-8s %-10s %-10s\n' "$build" "32767^2 numbered, PDF" "$best" "$(mb "$rss")" "$(size_kb "$out")"
    out="$work/page.png"
    bench_best_run "$runs" "$work" "$out" "$tool" --profile "$work/bold1.ini" --dpi 600 --output "$out"
    printf '%-12s %-26s %-8s %-10s %-10s\n' "$build" "bold page, PNG 600 dpi" "$best" "$(mb "$rss")" "$(size_kb "$out")"
    draw="$dir/bench/bench_DrawBench"
    if [ -x "$draw" ] && "$draw" --benchmark_list_tests 2>/dev/null | grep -q DenseBold; then
        QT_QPA_PLATFORM=offscreen "$draw" --benchmark_filter='Dense.*OnImage' --benchmark_repetitions="$runs" \
            --benchmark_report_aggregates_only=true 2>/dev/null |
            awk -v b="$build" '/_median/ { printf "%-12s %-26s %-8s ms (median of repetitions)\n", b, $1, $2 }'
    fi
    big="$dir/bench/bench_BigSheetBench"
    if [ -x "$big" ]; then
        QT_QPA_PLATFORM=offscreen "$big" --benchmark_filter='CutLinesOnly' --benchmark_repetitions="$runs" \
            --benchmark_report_aggregates_only=true 2>/dev/null |
            awk -v b="$build" '/_median/ { printf "%-12s %-26s %-8s ms (median of repetitions)\n", b, $1, $2 }'
    fi
done
