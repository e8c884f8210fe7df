#!/usr/bin/env bash
# Draws the shell's bitmaps (main window skin, step bar, splash, icon, photo-information skin)
# into bitmaps/<resource id>.png with ImageMagick; those with words on them again in German into
# bitmaps/deu/ (named by the German language file). One palette throughout: the bluish greys and
# blues of the visual style (button face 168,190,216; tab edge 184,207,237; caption 172,196,221;
# deep blue 0,0,96 for text).
set -euo pipefail
cd "$(dirname "$0")"
. ./fit_text.sh
out=bitmaps
mkdir -p "$out" "$out/deu"

font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

header_top='rgb(70,104,156)'
header_bottom='rgb(38,64,108)'
body='rgb(226,234,244)'
edge='rgb(184,207,237)'
navy='rgb(0,0,96)'

# Main window background 345: 1015 x 694, nine parts around (400, 300) and (615, 394).
convert -size 1015x67 "gradient:${header_top}-${header_bottom}" \
    -fill 'rgba(255,255,255,0.35)' -draw 'line 0,66 1014,66' \
    -font "$bold" -pointsize 17 -fill 'rgba(0,0,0,0.35)' -gravity northeast -annotate +17+23 'VuvedIzarazide' \
    -fill white -annotate +18+22 'VuvedIzarazide' \
    -font "$font" -pointsize 9 -fill 'rgb(200,216,238)' -annotate +18+44 'Darov Ederizo Duzeduzavaza' \
    /tmp/vi_header.png
convert -size 1015x579 "xc:${body}" /tmp/vi_body.png
convert -size 1015x48 "gradient:${header_bottom}-${header_top}" \
    -fill 'rgba(255,255,255,0.35)' -draw 'line 0,0 1014,0' /tmp/vi_footer.png
convert /tmp/vi_header.png /tmp/vi_body.png /tmp/vi_footer.png -append \
    -fill "$edge" -draw 'line 14,67 14,645' -draw 'line 1001,67 1001,645' \
    -depth 8 -strip "$out/345.png"

# Step bar 325 normal, 327 hover, 322 pressed, 326 disabled (the current step): 529 x 47 over the
# header band it sits on (rows 8..55 of the window). The labels come from step_labels.
tab() { # state top bottom text circle_fill circle_text outfile
    local top=$2 bottom=$3 text=$4 circle=$5 ctext=$6 file=$7
    convert -size 529x67 "gradient:${header_top}-${header_bottom}" -crop 529x47+0+8 +repage /tmp/vi_bar.png
    local args=()
    local x widths=(178 170 178) starts=(0 178 346)
    for i in 0 1 2; do
        x=${starts[$i]}
        local w=${widths[$i]}
        local label=${step_labels[$i]}
        local size
        size=$(fit_pointsize "$bold" 15 $((w - 58)) "$label")
        convert -size $((w - 6))x43 "gradient:${top}-${bottom}" \
            \( +clone -alpha extract -fill black -colorize 100 -fill white \
               -draw "roundrectangle 0,0 $((w - 7)),42 7,7" \) -alpha off -compose copy_opacity -composite \
            /tmp/vi_tab$i.png
        convert /tmp/vi_tab$i.png \
            -fill none -stroke 'rgba(255,255,255,0.55)' -draw "roundrectangle 0,0 $((w - 7)),42 7,7" \
            -stroke none -fill "$circle" -draw "circle 22,21 35,21" \
            -font "$bold" -pointsize 15 -fill "$ctext" -gravity northwest -annotate +17+12 "$((i == 2 ? 3 : i + 1))" \
            -font "$bold" -pointsize "$size" -fill 'rgba(0,0,0,0.30)' -annotate +47+13 "$label" \
            -fill "$text" -annotate +46+12 "$label" \
            /tmp/vi_tab$i.png
        args+=(/tmp/vi_tab$i.png -geometry +$((x + 3))+2 -composite)
    done
    convert /tmp/vi_bar.png "${args[@]}" -depth 8 -strip "$file"
}
for lang in eng deu; do
    if [ $lang = eng ]; then dir=$out; step_labels=('Photos' 'Theme' 'Publish');
    else dir=$out/deu; step_labels=('Fotos' 'Thema' 'Veröffentlichen'); fi
    tab normal   'rgb(168,190,216)' 'rgb(120,148,186)' white     "$navy"          white   "$dir/325.png"
    tab hover    'rgb(186,208,236)' 'rgb(112,146,196)' white     'rgb(40,80,150)' white   "$dir/327.png"
    tab pressed  'rgb(108,128,156)' 'rgb(132,154,184)' white     "$navy"          white   "$dir/322.png"
    tab current  'rgb(255,255,255)' "$body"            "$navy"   "$navy"          white   "$dir/326.png"
done

# Splash and About picture 166: 480 x 300, with the line under the name in each language.
splash() { # line outfile
    convert -size 480x300 'gradient:rgb(46,78,128)-rgb(150,184,224)' \
        -fill 'rgba(0,0,0,0.25)' -draw 'roundrectangle 282,66 436,176 4,4' \
        -fill white -draw 'roundrectangle 276,60 430,170 4,4' \
        -fill 'rgb(120,170,220)' -draw 'rectangle 284,68 422,130' \
        -fill 'rgb(90,140,90)' -draw 'polygon 284,130 330,98 362,118 398,90 422,108 422,162 284,162' \
        -fill 'rgb(255,236,150)' -draw 'circle 398,82 406,82' \
        -fill 'rgba(0,0,0,0.25)' -draw 'roundrectangle 330,120 456,210 4,4' \
        -fill white -draw 'roundrectangle 324,114 450,204 4,4' \
        -fill 'rgb(236,176,120)' -draw 'rectangle 331,121 443,182' \
        -fill 'rgb(184,207,237)' -draw 'rectangle 331,182 443,197' \
        -fill 'rgba(255,255,255,0.9)' -draw 'polygon 376,137 376,167 402,152' \
        -font "$bold" -pointsize 25 -fill 'rgba(0,0,0,0.35)' -gravity northwest -annotate +30+72 'VuvedIzarazide' \
        -fill white -annotate +28+70 'VuvedIzarazide' \
        -font "$font" -pointsize 13 -fill 'rgb(226,234,244)' -annotate +30+114 'Darov Ederizo Duzeduzavaza' \
        -font "$font" -pointsize 11 -fill 'rgb(226,234,244)' -annotate +30+250 "$1" \
        -fill "$edge" -draw 'line 30,240 250,240' \
        -depth 8 -strip "$2"
}
splash 'Photos into slideshows, themes, music and discs' "$out/166.png"
splash 'Fotos als Diashows, mit Themen, Musik und Discs' "$out/deu/166.png"

# Program icon 128 at 16, 32 and 64 pixels.
convert -size 64x64 xc:none \
    -fill 'rgba(0,0,0,0.3)' -draw 'roundrectangle 8,14 58,56 4,4' \
    -fill white -draw 'roundrectangle 6,12 56,54 4,4' \
    -fill 'rgb(70,104,156)' -draw 'rectangle 10,16 52,44' \
    -fill 'rgb(120,170,220)' -draw 'rectangle 10,16 52,30' \
    -fill 'rgb(184,207,237)' -draw 'rectangle 10,44 52,50' \
    -fill white -draw 'polygon 25,22 25,40 41,31' \
    -depth 8 -strip "$out/128.png"
convert "$out/128.png" -resize 32x32 -depth 8 -strip "$out/128_32.png"
convert "$out/128.png" -resize 16x16 -depth 8 -strip "$out/128_16.png"

# Photo-information panel skin 347: 990 x 304, nine parts around (400, 200) and (590, 104).
convert -size 990x304 xc:white \
    -fill none -stroke "$edge" -draw 'roundrectangle 3,3 986,300 10,10' \
    -stroke none \
    \( -size 980x28 'gradient:rgb(236,242,250)-white' \) -geometry +5+5 -composite \
    -depth 8 -strip "$out/347.png"
rm -f /tmp/vi_header.png /tmp/vi_body.png /tmp/vi_footer.png /tmp/vi_bar.png /tmp/vi_tab?.png

# Framed page background 358: 400 x 200, nine parts around (200, 100); the middle stays the
# pages' grey RGB(238, 238, 238).
convert -size 400x200 'xc:rgb(238,238,238)' \
    -fill none -stroke "$edge" -strokewidth 2 -draw 'roundrectangle 1,1 398,198 10,10' \
    -stroke 'rgb(255,255,255)' -strokewidth 1 -draw 'roundrectangle 3,3 396,196 8,8' \
    -depth 8 -strip "$out/358.png"
