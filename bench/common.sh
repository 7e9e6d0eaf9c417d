# Shared by the whole-process benchmarks (sourced, not run).

# bench_design_profile PAGES PATH: the benchmarks' 2 x 3 sheet (all nine items with text, three
# decoration lines, serial numbers) with PAGES pages, as a profile in code page 932 with CRLF lines.
bench_design_profile() {
    python3 - "$1" "$2" <<'PY'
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

# bench_best_run RUNS WORKDIR OUT COMMAND...: runs COMMAND RUNS times (OUT removed before each)
# under /usr/bin/time -v; sets best (the best wall time in seconds) and rss (the largest
# maximum resident set size in KB).
bench_best_run() {
    local count=$1 dir=$2 out=$3
    shift 3
    best=
    rss=0
    local wall secs kb
    for _ in $(seq "$count"); do
        rm -f "$out"
        /usr/bin/time -v -o "$dir/time.txt" "$@"
        wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$dir/time.txt")
        secs=$(awk -v t="$wall" 'BEGIN { n = split(t, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }')
        kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$dir/time.txt")
        [ "$kb" -gt "$rss" ] && rss=$kb
        if [ -z "$best" ] || awk -v a="$secs" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$secs; fi
    done
}

# bench_print_tool NAME: sets tool to the build's zadavivi-print (BUILD_DIR, default build, taken
# from the top of the tree when relative), or ends benchmark NAME saying it must be built first.
bench_print_tool() {
    local build=${BUILD_DIR:-build}
    case "$build" in /*) ;; *) build="$top/$build" ;; esac
    tool="$build/zadavivi-print"
    [ -x "$tool" ] || { echo "$1: build zadavivi-print first ($tool)" >&2; exit 1; }
}
