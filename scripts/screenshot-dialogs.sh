#!/bin/sh
# Pictures of the dialogs into docs/images, on a virtual X screen (needs the build in build/),
# and the calibration page as zadavivi-print draws it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=$root/docs/images
mkdir -p "$out"
cmake --build "$build" --target test_dialogs zadavivi-print
xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb ZADAVIVI_SCREENSHOT_DIR="$out" \
    "$build/tests/test_dialogs" --gtest_filter='DialogScreenshot.*:SheetDialogScreenshot.*'
QT_QPA_PLATFORM=offscreen "$build/zadavivi-print" --calibration-page --dpi 72 --output "$out/calibration-page.png"
ls -l "$out"/dialog-*.png "$out/calibration-page.png"
