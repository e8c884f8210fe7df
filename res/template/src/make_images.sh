#!/usr/bin/env bash
# Draws the preview pictures and small images of the shipped templates with ImageMagick.
# Run it after changing a template's look; the pictures it makes are kept in the repository.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
font="DejaVu-Serif"
sans="DejaVu-Sans"

harbour="$here/preset/showcase/harbour"
# Harbour Lights: night harbour, lamp lights on the water, a photo on a stage, thumbnails below.
convert -size 320x240 gradient:'#1b2c3a'-'#0b1218' \
  -fill 'rgba(246,213,142,0.18)' -draw 'circle 60,228 60,216' -draw 'circle 160,228 160,216' \
  -draw 'circle 260,228 260,216' \
  -fill '#f6d58e' -draw 'circle 60,228 62,228' -draw 'circle 160,228 162,228' -draw 'circle 260,228 262,228' \
  -fill '#141a20' -stroke '#2c4152' -draw 'rectangle 40,34 280,174' \
  -stroke none -fill '#31506a' -draw 'polygon 48,166 120,96 170,140 210,110 272,166' \
  -fill '#f6d58e' -draw 'circle 236,62 244,62' \
  -fill '#23384a' -draw 'rectangle 40,182 94,208' -draw 'rectangle 102,182 156,208' \
  -draw 'rectangle 164,182 218,208' -draw 'rectangle 226,182 280,208' \
  -fill '#f6d58e' -font "$font" -pointsize 17 -annotate +40+24 'Harbour Lights' \
  -depth 8 -strip "$harbour/preview.png"
# Logo shown in the movie's corner.
convert -size 64x64 xc:none -fill '#f6d58e' -draw 'circle 32,32 32,6' \
  -fill '#14202a' -draw 'circle 32,32 32,14' -fill '#f6d58e' -draw 'rectangle 29,20 35,44' \
  -depth 8 -strip "$harbour/logo.png"
# Icon of the page's full-window button.
convert -size 16x16 xc:none -stroke '#f6d58e' -strokewidth 2 -fill none \
  -draw 'polyline 2,6 2,2 6,2' -draw 'polyline 10,2 14,2 14,6' \
  -draw 'polyline 14,10 14,14 10,14' -draw 'polyline 6,14 2,14 2,10' \
  -depth 8 -strip "$harbour/buttons.png"

paper="$here/preset/classic/paperframe"
# Paper Frame: a tilted print with a white border lying on a wooden table.
convert -size 320x240 xc:'#5a4a3c' \
  -fill '#55463a' -draw 'rectangle 0,0 1,240' -draw 'rectangle 40,0 41,240' -draw 'rectangle 80,0 81,240' \
  -draw 'rectangle 120,0 121,240' -draw 'rectangle 160,0 161,240' -draw 'rectangle 200,0 201,240' \
  -draw 'rectangle 240,0 241,240' -draw 'rectangle 280,0 281,240' \
  \( -size 220x170 xc:'#f5f0e6' \
     \( -size 196x130 gradient:'#9cc8e8'-'#e9d8a6' -fill '#6a8f4e' \
        -draw 'polygon 0,130 0,92 60,70 120,96 196,74 196,130' \) \
     -geometry +12+12 -composite \
     -fill '#3a3026' -font "$sans" -pointsize 12 -annotate +70+160 'Summer, 2026' \
     -background none -rotate -4 \) \
  -geometry +46+26 -composite \
  -depth 8 -strip "$paper/preview.png"
