#!/usr/bin/env bash
# Draws the application icon -- a play mark inside a "Q" ring on the theme's warm
# brown -- with ImageMagick, and writes the same drawing as SVG for the scalable
# size. Run it after changing the drawing; its output is committed beside it.
set -euo pipefail
cd "$(dirname "$0")"
id=org.quorvel.Quorvel
out=icons/hicolor

# One drawing on a 1024 grid, in ImageMagick's drawing language and in SVG.
mvg="
push defs
push gradient 'tile' linear 0,48 0,976
stop-color '#a88a5f' 0
stop-color '#57401f' 1
pop gradient
pop defs
push graphic-context
fill 'url(#tile)'
roundrectangle 48,48 976,976 216,216
pop graphic-context
fill none
stroke '#fbf4e6'
stroke-width 96
circle 488,480 760,480
stroke-linecap round
stroke-width 104
line 688,680 808,800
stroke none
fill '#f6b64a'
path 'M416 344 Q400 336 400 360 L400 600 Q400 624 420 612 L624 496 Q644 480 624 468 Z'
"
svg='<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 1024 1024">
  <defs>
    <linearGradient id="tile" gradientUnits="userSpaceOnUse" x1="0" y1="48" x2="0" y2="976">
      <stop offset="0" stop-color="#a88a5f"/><stop offset="1" stop-color="#57401f"/>
    </linearGradient>
  </defs>
  <rect x="48" y="48" width="928" height="928" rx="216" fill="url(#tile)"/>
  <circle cx="488" cy="480" r="272" fill="none" stroke="#fbf4e6" stroke-width="96"/>
  <line x1="688" y1="680" x2="808" y2="800" stroke="#fbf4e6" stroke-width="104" stroke-linecap="round"/>
  <path d="M416 344 Q400 336 400 360 L400 600 Q400 624 420 612 L624 496 Q644 480 624 468 Z" fill="#f6b64a"/>
</svg>'

mkdir -p "$out/scalable/apps"
printf '%s\n' "$svg" >"$out/scalable/apps/$id.svg"
master=$(mktemp --suffix=.png)
trap 'rm -f "$master"' EXIT
convert -size 1024x1024 xc:none -draw "$mvg" "PNG32:$master"
for size in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "$out/${size}x${size}/apps"
  convert "$master" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:$out/${size}x${size}/apps/$id.png"
done
echo "icons written under packaging/linux/$out"
