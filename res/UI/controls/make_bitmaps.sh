#!/usr/bin/env bash
# Draws the shared controls' bitmaps into <resource id>.png here with ImageMagick, in the palette
# of the visual style (bar 224,234,243 and 247,250,251; face 168,190,216; edge 184,207,237;
# caption 172,196,221; deep blue 38,64,108).
set -euo pipefail
cd "$(dirname "$0")"

dot='rgb(110,138,178)'
shine='rgb(255,255,255)'
edge='rgb(120,148,186)'

# Splitter grips: 351 on a horizontal bar (a row of dots), 352 on a vertical bar (a column).
grip=(-fill "$shine")
for i in 0 1 2 3 4 5 6 7 8; do
    x=$((i * 5 + 1))
    grip+=(-draw "rectangle $((x + 1)),1 $((x + 2)),2")
done
grip+=(-fill "$dot")
for i in 0 1 2 3 4 5 6 7 8; do
    x=$((i * 5 + 1))
    grip+=(-draw "rectangle $x,0 $((x + 1)),1")
done
convert -size 46x4 xc:none "${grip[@]}" -depth 8 -strip 351.png
convert 351.png -rotate 90 -depth 8 -strip 352.png

# Selected category of the Options list 361: 96 x 58, a soft rounded highlight.
convert -size 96x58 xc:none \
    \( -size 96x58 'gradient:rgb(226,236,250)-rgb(176,200,228)' \) \
    \( -size 96x58 xc:black -fill white -draw 'roundrectangle 0,0 95,57 6,6' \) \
    -delete 0 -alpha off -compose copy_opacity -composite \
    -fill none -stroke "$edge" -draw 'roundrectangle 0,0 95,57 6,6' \
    -stroke 'rgba(255,255,255,0.8)' -draw 'roundrectangle 1,1 94,56 5,5' \
    -depth 8 -strip 361.png

# Category icons 362: five 32 x 32 cells (general, folders, music, image, web).
convert -size 32x32 xc:none \
    -fill 'rgb(120,134,156)' -draw 'circle 16,16 16,3' \
    -fill 'rgb(168,190,216)' -draw 'circle 16,16 16,6' \
    -fill 'rgb(120,134,156)' -draw 'circle 16,16 16,11' \
    -fill 'rgb(247,250,251)' -draw 'circle 16,16 16,13' \
    -stroke 'rgb(120,134,156)' -strokewidth 4 \
    -draw 'line 16,1 16,5' -draw 'line 16,27 16,31' -draw 'line 1,16 5,16' -draw 'line 27,16 31,16' \
    -draw 'line 5,5 8,8' -draw 'line 24,24 27,27' -draw 'line 5,27 8,24' -draw 'line 24,8 27,5' \
    /tmp/vi_icon0.png
convert -size 32x32 xc:none \
    -fill 'rgb(214,168,60)' -stroke 'rgb(160,116,30)' -draw 'roundrectangle 2,6 14,12 2,2' \
    -draw 'roundrectangle 2,9 29,27 2,2' \
    -stroke none -fill 'rgba(255,255,255,0.35)' -draw 'rectangle 4,11 27,14' \
    /tmp/vi_icon1.png
convert -size 32x32 xc:none \
    -fill 'rgb(38,64,108)' -stroke 'rgb(38,64,108)' -strokewidth 2 \
    -draw 'line 12,6 12,24' -draw 'line 25,3 25,21' -draw 'line 12,6 25,3' -draw 'line 12,10 25,7' \
    -stroke none -draw 'ellipse 8,24 5,4 0,360' -draw 'ellipse 21,21 5,4 0,360' \
    /tmp/vi_icon2.png
convert -size 32x32 xc:none \
    -fill white -stroke 'rgb(96,112,136)' -draw 'roundrectangle 1,5 30,26 2,2' \
    -stroke none -fill 'rgb(150,190,236)' -draw 'rectangle 3,7 28,24' \
    -fill 'rgb(255,214,80)' -draw 'circle 22,12 22,9' \
    -fill 'rgb(70,130,70)' -draw 'polygon 3,24 11,13 18,24' \
    -fill 'rgb(96,156,90)' -draw 'polygon 11,24 19,16 28,24' \
    /tmp/vi_icon3.png
convert -size 32x32 xc:none \
    -fill 'rgb(90,150,220)' -stroke 'rgb(38,64,108)' -draw 'circle 16,16 16,3' \
    -fill none -draw 'ellipse 16,16 6,13 0,360' -draw 'line 3,16 29,16' \
    -draw 'line 5,10 27,10' -draw 'line 5,22 27,22' \
    /tmp/vi_icon4.png
convert /tmp/vi_icon0.png /tmp/vi_icon1.png /tmp/vi_icon2.png /tmp/vi_icon3.png /tmp/vi_icon4.png \
    +append -depth 8 -strip 362.png

# Cursor 205 over the storyboard while a transition is dragged: an arrow with a film frame.
convert -size 32x32 xc:none \
    -fill black -stroke white -strokewidth 1 \
    -draw 'polygon 1,1 1,17 5,13 8,20 11,19 8,12 13,12' \
    -fill 'rgb(38,64,108)' -stroke white -draw 'roundrectangle 14,16 30,29 2,2' \
    -stroke none -fill 'rgb(150,190,236)' -draw 'rectangle 17,19 27,26' \
    -depth 8 -strip 205.png

rm -f /tmp/vi_icon[0-4].png
