#!/bin/sh
# Every picture that README.md and docs/user-guide.md show, into docs/images, from one sample
# profile: the running program on a virtual X screen (main window, context menu, item input,
# options and title list dialogs, an item selected on the sheet) and the first printed page (zadavivi-print to PDF, then
# pdftoppm). Needs the build in build/ (or BUILD_DIR).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=$root/docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

cmake --build "$build" --target test_app zadavivi-print

# The sample: a title "FDラベル" of FD labels, 2 x 5 a page, two pages numbered 1 to 20. The
# profile holds code page 932 with CRLF lines, as the program stores it.
sample=$work/ZADAVIVI.INI
sed 's/$/\r/' <<'EOF' | iconv -f UTF-8 -t CP932 >"$sample"
[Option]
CurTitle=FDラベル
[CurSetting]
Titles=Default|FDラベル|MO用|
[FDラベル]
Column=2
Line=5
MaxPage=2
UnitMode=1
Width=275
Height=200
Gap=10
Top=10
Left=10
NoCutLine=0
Initial=1
Max=20
タイトル1=会計データ
タイトル1xpos=58
タイトル1ypos=20
タイトル1Font=-30 0 0 0 700 0 0 0 128 3 2 1 49 8388608
タイトル1FontFace=ＭＳ ゴシック
サブタイトル1=1999年度 決算
サブタイトル1xpos=20
サブタイトル1ypos=85
サブタイトル1Font=-16 0 0 0 400 0 0 0 128 3 2 1 17 0
サブタイトル1FontFace=ＭＳ 明朝
社名1=ZadAviviy工房
社名1xpos=20
社名1ypos=165
シリアル=No.%i
シリアルxpos=195
シリアルypos=165
Line1sx=10
Line1sy=65
Line1ex=265
Line1ey=65
Line1Width=2
Line1Col=128
EOF

xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb ZADAVIVI_SCREENSHOT_DIR="$out" ZADAVIVI_SAMPLE_PROFILE="$sample" \
    "$build/tests/test_app" --gtest_filter='WalkthroughScreenshots.*'

# The printed run: page 1 of the two pages, as the printer gets it.
"$build/zadavivi-print" --profile "$sample" --output "$work/labels.pdf"
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/labels.pdf" "$out/guide-printed-page"

ls -l "$out"/guide-*.png
