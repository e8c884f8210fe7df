#!/usr/bin/env bash
# Draws the publish page's button strips into <resource id>.png with ImageMagick: the
# "Publish Now!" button (201 normal, 202 hover, 203 pressed, 204 disabled, 282 x 43; again in
# German into deu/) and the two folder buttons (209, 210, 212, 213, 60 x 24: choose at x 2, open at
# x 30, 26 x 22 each).
set -euo pipefail
cd "$(dirname "$0")"
. ../fit_text.sh
mkdir -p deu
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

publish() { # file top bottom text-colour offset [label]
    local label=${6:-'Publish Now!'} size
    size=$(fit_pointsize "$bold" 18 266 "$label")
    convert -size 282x43 "gradient:$2-$3" \
        -fill none -stroke 'rgb(38,64,108)' -draw 'roundrectangle 0,0 281,42 8,8' \
        -stroke none -font "$bold" -pointsize "$size" -fill 'rgba(0,0,0,0.3)' -gravity center -annotate +$((1 + $5))+$((1 + $5)) "$label" \
        -fill "$4" -annotate +$5+$5 "$label" -depth 8 -strip "$1"
}
publish 201.png 'rgb(86,132,196)' 'rgb(38,72,130)' white 0
publish 202.png 'rgb(110,156,220)' 'rgb(52,92,160)' white 0
publish 203.png 'rgb(38,72,130)' 'rgb(86,132,196)' white 1
publish 204.png 'rgb(210,214,220)' 'rgb(180,186,196)' 'rgb(235,235,235)' 0

folders() { # file top bottom ink offset
    local o=$5
    convert -size 60x24 xc:none \
        -fill "gradient:$2-$3" \
        -stroke 'rgb(120,140,170)' -fill "$2" -draw "roundrectangle 2,2 27,23 4,4" -draw "roundrectangle 30,2 55,23 4,4" \
        -stroke "$4" -strokewidth 1 -fill 'rgb(250,214,110)' \
        -draw "polygon $((7+o)),$((8+o)) $((12+o)),$((8+o)) $((14+o)),$((10+o)) $((22+o)),$((10+o)) $((22+o)),$((19+o)) $((7+o)),$((19+o))" \
        -fill 'rgb(250,214,110)' \
        -draw "polygon $((35+o)),$((8+o)) $((40+o)),$((8+o)) $((42+o)),$((10+o)) $((50+o)),$((10+o)) $((50+o)),$((19+o)) $((35+o)),$((19+o))" \
        -fill "$4" -draw "polygon $((43+o)),$((12+o)) $((49+o)),$((12+o)) $((49+o)),$((18+o))" \
        -depth 8 -strip "$1"
}
folders 209.png 'rgb(245,248,252)' 'rgb(220,230,242)' 'rgb(60,80,110)' 0
folders 210.png 'rgb(255,255,255)' 'rgb(200,220,245)' 'rgb(30,60,120)' 0
folders 212.png 'rgb(200,214,232)' 'rgb(235,240,248)' 'rgb(30,60,120)' 1
folders 213.png 'rgb(235,235,235)' 'rgb(235,235,235)' 'rgb(170,170,170)' 0
publish deu/201.png 'rgb(86,132,196)' 'rgb(38,72,130)' white 0 'Jetzt veröffentlichen!'
publish deu/202.png 'rgb(110,156,220)' 'rgb(52,92,160)' white 0 'Jetzt veröffentlichen!'
publish deu/203.png 'rgb(38,72,130)' 'rgb(86,132,196)' white 1 'Jetzt veröffentlichen!'
publish deu/204.png 'rgb(210,214,220)' 'rgb(180,186,196)' 'rgb(235,235,235)' 0 'Jetzt veröffentlichen!'
