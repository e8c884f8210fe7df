#!/usr/bin/env bash
# Draws the Photos step's bitmaps into <resource id>.png with ImageMagick, in the palette of the
# shell's bitmaps (button face 168,190,216; tab edge 184,207,237; deep blue 0,0,96 for text).
# The link bar and the tab strip are drawn again in German into deu/ (named by the German
# language file).
set -euo pipefail
cd "$(dirname "$0")"
. ../fit_text.sh
mkdir -p deu

font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
navy='rgb(0,0,96)'
edge='rgb(184,207,237)'
body='rgb(226,234,244)'

# Storyboard cards, 223 x 130: the thumbnail box at (60,4) 160x120, the transition icon at
# (7,49) 47x35 with its duration under it (4,83)-(58,99), the show time box (189,107)-(219,123).
# 337 normal, 338 selected, 339 selected with the icon picked, 343 files dropped here,
# 344 a transition dropped here.
card() { # outline fill iconring file
    local outline=$1 fill=$2 ring=$3 file=$4
    convert -size 223x130 xc:white \
        -fill "$fill" -stroke "$outline" -strokewidth 2 -draw 'roundrectangle 1,1 221,128 8,8' \
        -stroke 'rgb(150,160,175)' -strokewidth 1 -fill 'rgb(70,74,82)' -draw 'rectangle 59,3 220,124' \
        -stroke 'rgb(150,160,175)' -fill white -draw 'roundrectangle 4,46 56,86 4,4' \
        -stroke "$ring" -strokewidth 2 -fill none -draw 'roundrectangle 4,46 56,86 4,4' \
        -depth 8 -strip "$file"
}
card "$edge" 'rgb(246,249,253)' 'rgb(150,160,175)' 337.png
card 'rgb(51,102,204)' 'rgb(205,222,246)' 'rgb(150,160,175)' 338.png
card 'rgb(51,102,204)' 'rgb(205,222,246)' 'rgb(255,140,0)' 339.png
card 'rgb(0,150,70)' 'rgb(214,244,224)' 'rgb(150,160,175)' 343.png
convert 343.png -fill 'rgb(0,150,70)' -stroke none -draw 'rectangle 0,8 4,121' -depth 8 -strip 343.png
card 'rgb(255,140,0)' 'rgb(255,238,214)' 'rgb(255,140,0)' 344.png

# Link bar 602 x 31: six buttons (x, width) 3/102, 105/120, 226/85, 323/82, 410/88, 511/91.
# 147 normal, 149 hover, 150 pressed, 151 disabled. The labels come from bar_labels.
bar() { # top bottom text file
    local top=$1 bottom=$2 text=$3 file=$4
    local xs=(3 105 226 323 410 511) ws=(102 120 85 82 88 91)
    local args=()
    for i in 0 1 2 3 4 5; do
        local w=${ws[$i]}
        local size
        size=$(fit_pointsize "$bold" 11 $((w - 10)) "${bar_labels[$i]}")
        convert -size $((w - 2))x29 "gradient:${top}-${bottom}" \
            \( +clone -alpha extract -fill black -colorize 100 -fill white \
               -draw "roundrectangle 0,0 $((w - 3)),28 6,6" \) -alpha off -compose copy_opacity -composite \
            -fill none -stroke 'rgba(0,0,60,0.35)' -draw "roundrectangle 0,0 $((w - 3)),28 6,6" \
            -stroke none -font "$bold" -pointsize "$size" -fill "$text" -gravity center -annotate +0+0 "${bar_labels[$i]}" \
            /tmp/vi_link$i.png
        args+=(/tmp/vi_link$i.png -geometry +$((${xs[$i]} + 1))+1 -composite)
    done
    convert -size 602x31 xc:none "${args[@]}" -depth 8 -strip "$file"
}
for dir in . deu; do
    if [ $dir = . ]; then bar_labels=('+ Add' '+ Add Folder' 'x Delete' 'Rotate Left' 'Rotate Right' 'View')
    else bar_labels=('+ Hinzufügen' '+ Ganzer Ordner' 'x Löschen' 'Links drehen' 'Rechts drehen' 'Ansehen'); fi
    bar 'rgb(250,252,255)' 'rgb(200,216,238)' "$navy" $dir/147.png
    bar 'rgb(255,255,255)' 'rgb(170,200,240)' 'rgb(40,80,150)' $dir/149.png
    bar 'rgb(170,196,228)' 'rgb(220,232,248)' "$navy" $dir/150.png
    bar 'rgb(236,238,242)' 'rgb(220,223,228)' 'rgb(160,165,175)' $dir/151.png
done

# Tab strip 492 x 40: three tabs (x, width) 0/168, 169/169, 341/163, 38 high.
# 319 normal, 318 hover, 316 pressed, 317 disabled (the tab on show). The labels come from
# tab_labels.
tabs() { # top bottom text file
    local top=$1 bottom=$2 text=$3 file=$4
    local xs=(0 169 341) ws=(168 169 163)
    local args=()
    for i in 0 1 2; do
        local w=${ws[$i]}
        local size
        size=$(fit_pointsize "$bold" 12 $((w - 12)) "${tab_labels[$i]}")
        convert -size ${w}x38 "gradient:${top}-${bottom}" \
            \( +clone -alpha extract -fill black -colorize 100 -fill white \
               -draw "roundrectangle 0,0 $((w - 1)),45 9,9" \) -alpha off -compose copy_opacity -composite \
            -fill none -stroke "$edge" -draw "roundrectangle 0,0 $((w - 1)),45 9,9" \
            -stroke none -font "$bold" -pointsize "$size" -fill "$text" -gravity center -annotate +0+2 "${tab_labels[$i]}" \
            /tmp/vi_tab$i.png
        args+=(/tmp/vi_tab$i.png -geometry +${xs[$i]}+2 -composite)
    done
    convert -size 492x40 xc:none "${args[@]}" -depth 8 -strip "$file"
}
for dir in . deu; do
    if [ $dir = . ]; then tab_labels=('File Explorer' 'Transition Effects' 'Photo Properties')
    else tab_labels=('Datei-Explorer' 'Übergangseffekte' 'Fotoeigenschaften'); fi
    tabs 'rgb(200,216,238)' 'rgb(168,190,216)' "$navy" $dir/319.png
    tabs 'rgb(226,236,250)' 'rgb(184,207,237)' 'rgb(40,80,150)' $dir/318.png
    tabs 'rgb(168,190,216)' 'rgb(200,216,238)' "$navy" $dir/316.png
    tabs 'rgb(255,255,255)' 'rgb(247,250,251)' "$navy" $dir/317.png
done

# Page skins for the nine-part stretch: 346 step page (corners 500/486 by 160/172), 350
# storyboard (400/590 by 120/113), 359 photo properties (200/200 by 100/100).
skin() { # width height fill frame file
    convert -size "$1x$2" "xc:$3" -fill none -stroke "$4" -strokewidth 2 \
        -draw "roundrectangle 1,1 $(($1 - 2)),$(($2 - 2)) 10,10" -depth 8 -strip "$5"
}
convert -size 986x332 "xc:${body}" -depth 8 -strip 346.png
skin 990 233 white "$edge" 350.png
skin 400 200 'rgb(238,238,238)' 'rgb(200,200,200)' 359.png

# Blank slides offered by "Add Blank Image...": plain 800 x 600 pictures in a few colours, shipped
# in the program's blank_images folder.
mkdir -p blank_images
for colour in white black 'rgb(128,128,128)=grey' 'rgb(0,0,96)=navy' 'rgb(240,232,210)=cream'; do
    value=${colour%%=*}
    name=${colour##*=}
    [ "$name" = "$colour" ] && name=$colour
    convert -size 800x600 "xc:$value" -depth 8 -strip "blank_images/$name.png"
done
