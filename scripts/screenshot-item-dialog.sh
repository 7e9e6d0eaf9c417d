#!/usr/bin/env bash
# Pictures of the item input dialog at work, into docs/images: the program runs on a virtual X
# screen with a profile of its own, the item input button of the toolbar is clicked, a text is
# typed into the dialog's text field, and the screen is taken with the label showing it. The
# title's serial range numbers 4 of the run's 6 labels, so the dialog's line below its controls
# says so. Under a window manager (openbox, when installed) the windows have their captions: the
# main window's names the current title (main-window-title.png).
# Needs the build in build/ (or $BUILD_DIR), xvfb-run, xdotool and ImageMagick's import.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=$root/docs/images
mkdir -p "$out"
cmake --build "$build" --target zadavivi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
# A title as a user keeps it (code page 932, CRLF).
printf '%s\r\n' '[Option]' 'CurTitle=FD' '[FD]' 'Column=2' 'Line=3' 'Width=250' 'Height=240' \
    'タイトル1=FD Backup' 'タイトル1xpos=20' 'タイトル1ypos=30' \
    'タイトル1Font=-20 0 0 0 700 0 0 0 128 3 2 1 49 8388608' 'タイトル1FontFace=ＭＳ ゴシック' \
    'サブタイトル1=フロッピーディスク 第1巻' 'サブタイトル1xpos=20' 'サブタイトル1ypos=70' \
    '社名1=株式会社ザダヴィヴィ' '社名1xpos=20' '社名1ypos=200' \
    'シリアル=No.%i' 'シリアルxpos=190' 'シリアルypos=200' 'Initial=1' 'Max=4' \
    'Line1sx=10' 'Line1sy=55' 'Line1ex=230' 'Line1ey=55' 'Line1Width=2' |
    iconv -f UTF-8 -t CP932 > "$work/config/ZADAVIVI.INI"

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
if command -v openbox >/dev/null; then
    openbox & pids+=($!)
    sleep 1
fi
"$ZADAVIVI" & pids+=($!)
main=$(xdotool search --sync --name 'VYL Raziza' | head -1)
sleep 1
import -window root "$WORK/main.png"
# The toolbar's item input button: the eleventh place of the bar (after the separators).
xdotool mousemove --window "$main" 212 34 click 1
dialog=$(xdotool search --sync --name '項目入力' | head -1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The text field (104) lies at 75, 95 in dialog units, 140 x 13; the dialog is 219 x 288.
xdotool mousemove --window "$dialog" $(((75 + 120) * WIDTH / 219)) $(((95 * 2 + 13) * HEIGHT / (288 * 2))) click 1
xdotool key End
xdotool type --delay 60 ' Vol.7'
sleep 1
import -window root "$OUT/item-dialog.png"
# The font button (105 at 165, 35, 50 x 14): the font dialog on the item's font and colour.
xdotool mousemove --window "$dialog" $((190 * WIDTH / 219)) $((42 * HEIGHT / 288)) click 1
xdotool search --sync --name 'フォント' >/dev/null
sleep 1
import -window root "$OUT/item-dialog-font.png"
xdotool key Escape
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" ZADAVIVI="$build/zadavivi" OUT="$out" \
    WORK="$work" "$work/drive.sh"
# The main window alone, with its caption.
convert "$work/main.png" -trim +repage "$out/main-window-title.png"
# What the dialog wrote: the typed text is in the profile.
iconv -f CP932 -t UTF-8 "$work/config/ZADAVIVI.INI" | grep -a '^タイトル1='
ls -l "$out"/item-dialog*.png "$out"/main-window-title.png
