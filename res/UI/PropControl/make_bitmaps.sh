#!/usr/bin/env bash
# Draws the property editor's button bitmap with ImageMagick: buttons.bmp, two 14 x 14 pictures
# side by side on magenta (the transparent colour): a colour swatch for the left button and a
# small landscape picture for the right one.
set -euo pipefail
cd "$(dirname "$0")"

navy='rgb(38,64,108)'
convert -size 28x14 'xc:rgb(255,0,255)' \
    -fill "$navy" -draw 'rectangle 1,1 12,12' \
    -fill 'rgb(220,40,40)' -draw 'rectangle 2,2 6,6' \
    -fill 'rgb(40,170,60)' -draw 'rectangle 7,2 11,6' \
    -fill 'rgb(40,90,220)' -draw 'rectangle 2,7 6,11' \
    -fill 'rgb(250,210,40)' -draw 'rectangle 7,7 11,11' \
    -fill "$navy" -draw 'rectangle 15,2 26,11' \
    -fill 'rgb(200,226,250)' -draw 'rectangle 16,3 25,10' \
    -fill 'rgb(250,200,40)' -draw 'rectangle 22,4 23,5' \
    -fill 'rgb(60,140,70)' -draw 'polygon 16,10 19,6 22,10' -draw 'polygon 20,10 23,7 25,10' \
    -type TrueColor -depth 8 -strip BMP3:buttons.bmp
