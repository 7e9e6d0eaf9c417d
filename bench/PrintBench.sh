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
tool="$top/${BUILD_DIR:-build}/zadavivi-print"
[ -x "$tool" ] || { echo "PrintBench: build zadavivi-print first ($tool)" >&2; exit 1; }
runs=${RUNS:-5}
work=$(mktemp -d /tmp/zadavivi-printbench-XXXXXX)
trap 'rm -rf "$work"' EXIT
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1 100 1000)

# The profile: code page 932, CRLF lines.
make_profile() {
    local pages=$1
    python3 - "$pages" "$work/ZADAVIVI.INI" <<'PY'
import sys
pages, path = sys.argv[1], sys.argv[2]
items = ["タイトル1", "タイトル2", "サブタイトル1", "サブタイトル2", "社名1", "社名2", "シリアル", "その他1", "その他2"]
lines = ["[Option]", "CurTitle=ベンチ", "[ベンチ]", "Column=2", "Line=3", "MaxPage=" + pages,
         "Initial=1", "Max=32000", "Width=300", "Height=250", "Gap=10", "Top=10", "Left=10"]
for i, item in enumerate(items):
    text = "No.%i" if item == "シリアル" else item + " フロッピー ラベル"
    lines += [f"{item}={text}", f"{item}xpos=10", f"{item}ypos={15 + i * 24}"]
    if item.startswith("タイトル"):
        lines.append(f"{item}FontFace=ＭＳ 明朝")
for n in (1, 2, 3):
    lines += [f"Line{n}sx=5", f"Line{n}sy={60 * n}", f"Line{n}ex=285", f"Line{n}ey={60 * n}",
              f"Line{n}Width={n}", f"Line{n}Col=255"]
open(path, "wb").write(("\r\n".join(lines) + "\r\n").encode("cp932"))
PY
}

printf '%-7s %-10s %-12s %-7s %s\n' pages "best s" "max RSS MB" "pdf pp" "fonts (name: times embedded)"
for pages in "${counts[@]}"; do
    make_profile "$pages"
    out="$work/run.pdf"
    best=
    rss=0
    for _ in $(seq "$runs"); do
        rm -f "$out"
        /usr/bin/time -v -o "$work/time.txt" "$tool" --profile "$work/ZADAVIVI.INI" --output "$out"
        wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time.txt")
        secs=$(awk -v t="$wall" 'BEGIN { n = split(t, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }')
        kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
        [ "$kb" -gt "$rss" ] && rss=$kb
        if [ -z "$best" ] || awk -v a="$secs" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$secs; fi
    done
    pp=$(pdfinfo "$out" | awk '/^Pages:/ {print $2}')
    fonts=$(pdffonts "$out" | awk 'NR > 2 { n[$1]++ } END { for (f in n) printf "%s: %d  ", f, n[f] }')
    printf '%-7s %-10s %-12s %-7s %s\n' "$pages" "$best" "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" "$pp" "$fonts"
done
