#!/usr/bin/env bash
# Draws the preview pictures and small images of the shipped templates with ImageMagick.
# Run it after changing a template's look; the pictures it makes are kept in the repository.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
font="DejaVu-Serif"
sans="DejaVu-Sans"

harbour="$here/preset/showcase/harbour"
# Harbour Lights: a harbour at dusk, lamps on the quay, a photo on a stage, thumbnails below.
# Arguments: sky top, sky bottom, stage, stage frame, hills, lamp, thumbnail, title, file.
draw_harbour() {
  convert -size 320x240 gradient:"$1"-"$2" \
    -fill "$6" -draw 'circle 60,228 62,228' -draw 'circle 160,228 162,228' -draw 'circle 260,228 262,228' \
    -fill "$3" -stroke "$4" -draw 'rectangle 40,34 280,174' \
    -stroke none -fill "$5" -draw 'polygon 48,166 120,96 170,140 210,110 272,166' \
    -fill "$6" -draw 'circle 236,62 244,62' \
    -fill "$7" -draw 'rectangle 40,182 94,208' -draw 'rectangle 102,182 156,208' \
    -draw 'rectangle 164,182 218,208' -draw 'rectangle 226,182 280,208' \
    -fill "$6" -font "$font" -pointsize 17 -annotate +40+24 "$8" \
    -depth 8 -strip "$9"
}
draw_harbour '#1b2c3a' '#0b1218' '#141a20' '#2c4152' '#31506a' '#f6d58e' '#23384a' 'Harbour Lights' \
  "$harbour/preview.png"
draw_harbour '#dfe9f2' '#f7f3ea' '#e3ebf2' '#9fb3c4' '#8fb0c8' '#d9822b' '#c9d6e2' 'Morning Harbour' \
  "$harbour/preview_morning.png"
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
# Paper Frame: a tilted print with a border lying on a table.
# Arguments: table, table grain, paper, caption colour, file.
draw_paper() {
  convert -size 320x240 xc:"$1" \
    -fill "$2" -draw 'rectangle 0,0 1,240' -draw 'rectangle 40,0 41,240' -draw 'rectangle 80,0 81,240' \
    -draw 'rectangle 120,0 121,240' -draw 'rectangle 160,0 161,240' -draw 'rectangle 200,0 201,240' \
    -draw 'rectangle 240,0 241,240' -draw 'rectangle 280,0 281,240' \
    \( -size 220x170 xc:"$3" \
       \( -size 196x130 gradient:'#9cc8e8'-'#e9d8a6' -fill '#6a8f4e' \
          -draw 'polygon 0,130 0,92 60,70 120,96 196,74 196,130' \) \
       -geometry +12+12 -composite \
       -fill "$4" -font "$sans" -pointsize 12 -annotate +70+160 'Summer, 2026' \
       -background none -rotate -4 \) \
    -geometry +46+26 -composite \
    -depth 8 -strip "$5"
}
draw_paper '#5a4a3c' '#55463a' '#f5f0e6' '#3a3026' "$paper/preview.png"
draw_paper '#2a2622' '#26221f' '#1e1e1e' '#d8d2c6' "$paper/preview_night.png"
