#!/usr/bin/env bash
# Renders the icon's PNG sizes from their SVG drawings in data/icons: 16, 24, 32 and 48 px each
# from a drawing of its own, laid out on that size's pixel grid; 64, 128 and 256 px from the
# scalable drawing, whose 64-unit grid they multiply. Needs rsvg-convert (librsvg2-bin). Look
# at every PNG after a change: `convert N.png -filter point -resize 1000% /tmp/N.png`.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 24 32 48; do
    rsvg-convert -w "$size" -h "$size" "$size.svg" -o "$size.png"
done
for size in 64 128 256; do
    rsvg-convert -w "$size" -h "$size" scalable.svg -o "$size.png"
done
ls -l ./*.png
