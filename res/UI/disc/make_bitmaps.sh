#!/usr/bin/env bash
# Draws the burn-disc page's "Start Burn" button into <resource id>.png with ImageMagick
# (367 normal, 366 hover, 364 pressed, 365 disabled, 282 x 43), in the publish page's colours.
# Drawn again in German into deu/.
set -euo pipefail
cd "$(dirname "$0")"
. ../fit_text.sh
mkdir -p deu
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

burn() { # file top bottom text-colour offset [label]
    local label=${6:-'Start Burn'} size
    size=$(fit_pointsize "$bold" 18 266 "$label")
    convert -size 282x43 "gradient:$2-$3" \
        -fill none -stroke 'rgb(38,64,108)' -draw 'roundrectangle 0,0 281,42 8,8' \
        -stroke none -font "$bold" -pointsize "$size" -fill 'rgba(0,0,0,0.3)' -gravity center -annotate +$((1 + $5))+$((1 + $5)) "$label" \
        -fill "$4" -annotate +$5+$5 "$label" -depth 8 -strip "$1"
}
burn 367.png 'rgb(86,132,196)' 'rgb(38,72,130)' white 0
burn 366.png 'rgb(110,156,220)' 'rgb(52,92,160)' white 0
burn 364.png 'rgb(38,72,130)' 'rgb(86,132,196)' white 1
burn 365.png 'rgb(210,214,220)' 'rgb(180,186,196)' 'rgb(235,235,235)' 0
burn deu/367.png 'rgb(86,132,196)' 'rgb(38,72,130)' white 0 'Brennen starten'
burn deu/366.png 'rgb(110,156,220)' 'rgb(52,92,160)' white 0 'Brennen starten'
burn deu/364.png 'rgb(38,72,130)' 'rgb(86,132,196)' white 1 'Brennen starten'
burn deu/365.png 'rgb(210,214,220)' 'rgb(180,186,196)' 'rgb(235,235,235)' 0 'Brennen starten'
