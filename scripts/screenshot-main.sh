#!/usr/bin/env bash
# Takes pictures of the main window under Xvfb with a sample title, with its File menu open,
# and with the version box over it (grey dialog): docs/images/main-window.png,
# main-window-menu.png and main-window-about.png.
# Needs a build (scripts/setup.sh makes one); writes nothing outside a temporary directory and
# docs/images.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe="$top/${BUILD_DIR:-build}/zadavivi"
[ -x "$exe" ] || { echo "screenshot-main: build the program first ($exe is missing)" >&2; exit 1; }
out="$top/docs/images"
mkdir -p "$out"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/config"
# A sample title, written as the program stores its profile: code page 932, CRLF lines.
cat <<'INI' | sed 's/$/\r/' | iconv -f UTF-8 -t CP932 > "$tmp/config/ZADAVIVI.INI"
[Option]
CurTitle=見本
[CurSetting]
Titles=Default|見本|
[見本]
Column=2
Line=4
Width=300
Height=250
Gap=15
Top=20
Left=20
Initial=1
Max=99
タイトル1=バックアップ ディスク
タイトル1xpos=20
タイトル1ypos=30
タイトル1Font=-24 0 0 0 700 0 0 0 128 1 2 1 49 0
タイトル1FontFace=ＭＳ ゴシック
サブタイトル1=経理データ 2026年度
サブタイトル1xpos=20
サブタイトル1ypos=80
社名1=株式会社 見本商事
社名1xpos=20
社名1ypos=200
社名1Font=-13 0 0 0 400 0 0 0 128 1 2 1 49 8388608
シリアル=No.%i
シリアルxpos=220
シリアルypos=200
Line1sx=10
Line1sy=65
Line1ex=270
Line1ey=65
Line1Width=2
Line1Col=255
INI

export XDG_CONFIG_HOME="$tmp/config"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -e
    "$1" & pid=$!
    sleep 2
    import -window root "$2/main.png"
    # The version box over the main window: with no window manager the main window is given
    # the focus by hand; Alt+H opens the help menu, A chooses the version item.
    win=$(xdotool search --name "VYL Raziza" | head -1)
    xdotool windowfocus --sync "$win"
    xdotool key --clearmodifiers alt+f; sleep 0.7
    import -window root "$2/menu.png"
    xdotool key Escape; sleep 0.3
    xdotool key --clearmodifiers alt+h; sleep 0.5; xdotool key a; sleep 1
    import -window root "$2/about.png"
    kill $pid; wait $pid 2>/dev/null || true
' _ "$exe" "$tmp"
convert "$tmp/main.png" -trim +repage "$out/main-window.png"
convert "$tmp/menu.png" -trim +repage "$out/main-window-menu.png"
convert "$tmp/about.png" -trim +repage "$out/main-window-about.png"
echo "screenshot-main: wrote $out/main-window.png, main-window-menu.png and main-window-about.png"
