#!/usr/bin/env bash
# Draws the theme step's button strips into <resource id>.png with ImageMagick, four states each
# (normal, hover, pressed, disabled): the template-family strip (24516, 24515, 24513, 24514;
# 339 x 40), the preview bar's Play, Refresh and Stop (24520, 24519, 24517, 24518; 24521, 24524,
# 24522, 24523; 24525, 24528, 24526, 24527; 82, 84 and 82 x 27), the preset panel's "Customize properties"
# (24532, 24531, 24529, 24530; 182 x 27), the property panel's pair (24533, 24536, 24534, 24535;
# 246 x 27) and the music bar (24537, 24540, 24538, 24539; 235 x 27). Corners and gaps take the
# background of the panel the strip sits on. Colours follow the publish and burn buttons. Every
# strip is drawn again in German into deu/ (named by the German language file).
set -euo pipefail
cd "$(dirname "$0")"
. ../fit_text.sh
mkdir -p deu
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
gap='rgb(250,250,250)'

# State colours: gradient top, gradient bottom, frame, text.
state_colours() {
    case $1 in
    normal) echo 'rgb(238,244,252) rgb(196,214,238) rgb(120,148,186) rgb(0,0,96)' ;;
    hover) echo 'rgb(255,255,255) rgb(214,230,250) rgb(70,110,170) rgb(30,60,140)' ;;
    pressed) echo 'rgb(168,190,216) rgb(214,226,242) rgb(38,64,108) rgb(0,0,96)' ;;
    disabled) echo 'rgb(232,232,232) rgb(214,214,214) rgb(180,180,180) rgb(150,150,150)' ;;
    # The family strip is a tab bar: its disabled button is the chosen one.
    selected) echo 'rgb(255,255,255) rgb(226,234,244) rgb(38,64,108) rgb(0,0,96)' ;;
    esac
}

# One button drawn into a temporary file: width height state label pointsize offset icon.
# The icon is one of play, refresh, stop, add, delete, disc, back, save, gear or none.
button() {
    local w=$1 h=$2 state=$3 label=$4 size=$5 out=$6 icon=$7
    local top bottom frame ink
    read -r top bottom frame ink <<<"$(state_colours "$state")"
    local o=0
    [ "$state" = pressed ] && o=1
    local cy=$((h / 2 + o)) ix=$((8 + o))
    local draw=()
    case $icon in
    play) draw=(-fill "$ink" -draw "polygon $ix,$((cy - 6)) $ix,$((cy + 6)) $((ix + 10)),$cy") ;;
    stop) draw=(-fill "$ink" -draw "rectangle $ix,$((cy - 5)) $((ix + 10)),$((cy + 5))") ;;
    refresh) draw=(-fill none -stroke "$ink" -strokewidth 2 -draw "arc $ix,$((cy - 6)) $((ix + 12)),$((cy + 6)) 40,330"
                   -stroke none -strokewidth 1 -fill "$ink" -draw "polygon $((ix + 9)),$((cy - 8)) $((ix + 14)),$((cy - 3)) $((ix + 8)),$((cy - 1))") ;;
    add) draw=(-fill "$ink" -draw "rectangle $((ix + 4)),$((cy - 7)) $((ix + 7)),$((cy + 7))" -draw "rectangle $((ix - 3)),$((cy - 2)) $((ix + 14)),$((cy + 1))") ;;
    delete) draw=(-fill "$ink" -draw "rectangle $((ix - 3)),$((cy - 2)) $((ix + 14)),$((cy + 1))") ;;
    disc) draw=(-fill 'rgb(200,210,225)' -stroke "$ink" -draw "circle $((ix + 6)),$cy $((ix + 6)),$((cy - 8))"
                -fill "$top" -draw "circle $((ix + 6)),$cy $((ix + 6)),$((cy - 2))" -stroke none) ;;
    back) draw=(-fill "$ink" -draw "polygon $((ix + 10)),$((cy - 6)) $((ix + 10)),$((cy + 6)) $ix,$cy") ;;
    save) draw=(-fill "$ink" -draw "rectangle $ix,$((cy - 7)) $((ix + 12)),$((cy + 7))"
                -fill "$top" -draw "rectangle $((ix + 3)),$((cy - 7)) $((ix + 9)),$((cy - 2))") ;;
    gear) draw=(-fill none -stroke "$ink" -strokewidth 3 -draw "circle $((ix + 6)),$cy $((ix + 6)),$((cy - 5))"
                -stroke none -strokewidth 1) ;;
    esac
    local text_x=$((w / 2 + o)) gravity=center
    local room=$((w - 8))
    [ "$icon" = none ] || room=$((w - ix - 22))
    [ -n "$label" ] && size=$(fit_pointsize "$bold" "$size" "$room" "$label")
    local args=(-font "$bold" -pointsize "$size" -fill "$ink")
    if [ "$icon" = none ]; then
        args+=(-gravity center -annotate +$o+$o "$label")
    elif [ -z "$label" ]; then
        # Icon-only button: the icon in the middle.
        draw=("${draw[@]}")
        args=()
    else
        args+=(-gravity west -annotate +$((ix + 18))+$o "$label")
    fi
    convert -size "${w}x${h}" "xc:$gap" \
        \( -size "${w}x${h}" "gradient:$top-$bottom" \
           \( +clone -alpha extract -fill black -colorize 100 -fill white -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 5,5" \) \
           -alpha off -compose copy_opacity -composite \) -compose over -composite \
        -fill none -stroke "$frame" -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 5,5" -stroke none \
        "${draw[@]}" "${args[@]}" -depth 8 -strip "$out"
}

# Icon-only buttons put their icon in the middle.
icon_button() { # width height state icon out
    local w=$1 h=$2
    button "$w" "$h" "$3" '' 9 /tmp/vi_icon.png none
    local top bottom frame ink
    read -r top bottom frame ink <<<"$(state_colours "$3")"
    local o=0
    [ "$3" = pressed ] && o=1
    local cx=$((w / 2 + o)) cy=$((h / 2 + o))
    local draw=()
    case $4 in
    add) draw=(-fill "$ink" -draw "rectangle $((cx - 2)),$((cy - 7)) $((cx + 1)),$((cy + 7))" -draw "rectangle $((cx - 7)),$((cy - 2)) $((cx + 7)),$((cy + 1))") ;;
    delete) draw=(-fill "$ink" -draw "rectangle $((cx - 7)),$((cy - 2)) $((cx + 7)),$((cy + 1))") ;;
    esac
    convert /tmp/vi_icon.png "${draw[@]}" -depth 8 -strip "$5"
}

# Places the buttons of one strip state on a canvas: width height out then x:file pairs.
compose() {
    local w=$1 h=$2 out=$3
    shift 3
    local args=()
    for part in "$@"; do
        args+=("${part#*:}" -geometry "+${part%%:*}+0" -composite)
    done
    convert -size "${w}x${h}" "xc:$gap" "${args[@]}" -depth 8 -strip "$out"
}

states=(normal hover pressed disabled)

# Template family strip: two tall buttons with a title and a line below it; the texts come from
# family_specs (width:title:line).
family() { # state out
    local top bottom frame ink
    read -r top bottom frame ink <<<"$(state_colours "$1")"
    local o=0
    [ "$1" = pressed ] && o=1
    local parts=()
    local i=0
    for spec in "${family_specs[@]}"; do
        local w=${spec%%:*} rest=${spec#*:}
        local title=${rest%%:*} sub=${rest#*:}
        local title_size sub_size
        title_size=$(fit_pointsize "$bold" 11 $((w - 8)) "$title")
        sub_size=$(fit_pointsize "$font" 8 $((w - 6)) "$sub")
        convert -size "${w}x38" "xc:$gap" \
            \( -size "${w}x38" "gradient:$top-$bottom" \
               \( +clone -alpha extract -fill black -colorize 100 -fill white -draw "roundrectangle 0,0 $((w - 1)),37 6,6" \) \
               -alpha off -compose copy_opacity -composite \) -compose over -composite \
            -fill none -stroke "$frame" -draw "roundrectangle 0,0 $((w - 1)),37 6,6" -stroke none \
            -font "$bold" -pointsize "$title_size" -fill "$ink" -gravity north -annotate +$o+$((4 + o)) "$title" \
            -font "$font" -pointsize "$sub_size" -annotate +$o+$((21 + o)) "$sub" \
            -depth 8 -strip /tmp/vi_family$i.png
        i=$((i + 1))
    done
    compose 339 40 "$2" 0:/tmp/vi_family0.png 158:/tmp/vi_family1.png
}
# One four-state one-button strip into $dir.
one() { # ids(normal hover pressed disabled) width label icon
    local -a list=($1)
    for s in 0 1 2 3; do button "$2" 27 "${states[$s]}" "$3" 10 "$dir/${list[$s]}.png" "$4"; done
}

# All strips of one language into dir; the texts come from family_specs and labels (Play,
# Refresh, Stop, Customize Properties, Goto Preset Panel, Save As..., Get From CD).
strips() { # dir
    local dir=$1
    gap='rgb(250,250,250)'
    ids=(24516 24515 24513 24514)
    family_states=(normal hover pressed selected)
    for s in 0 1 2 3; do family "${family_states[$s]}" "$dir/${ids[$s]}.png"; done

    # Preview bar: three one-button strips.
    one '24520 24519 24517 24518' 82 "${labels[0]}" play
    one '24521 24524 24522 24523' 84 "${labels[1]}" refresh
    one '24525 24528 24526 24527' 82 "${labels[2]}" stop

    # Preset and property panels sit on RGB(240, 240, 240).
    gap='rgb(240,240,240)'

    # Preset panel: "Customize properties".
    one '24532 24531 24529 24530' 182 "${labels[3]}" gear

    # Property panel: "Goto preset panel" and "Save as...".
    ids=(24533 24536 24534 24535)
    for s in 0 1 2 3; do
        button 149 27 "${states[$s]}" "${labels[4]}" 10 /tmp/vi_goto.png back
        button 92 27 "${states[$s]}" "${labels[5]}" 10 /tmp/vi_save.png save
        compose 246 27 "$dir/${ids[$s]}.png" 0:/tmp/vi_goto.png 154:/tmp/vi_save.png
    done

    # Music bar: add, delete (icons only) and "Get From CD".
    gap='rgb(250,250,250)'
    ids=(24537 24540 24538 24539)
    for s in 0 1 2 3; do
        icon_button 40 27 "${states[$s]}" add /tmp/vi_add.png
        icon_button 40 27 "${states[$s]}" delete /tmp/vi_del.png
        button 131 27 "${states[$s]}" "${labels[6]}" 10 /tmp/vi_cd.png disc
        compose 235 27 "$dir/${ids[$s]}.png" 0:/tmp/vi_add.png 52:/tmp/vi_del.png 104:/tmp/vi_cd.png
    done
}
family_specs=('156:Basic Theme:Photos embedded into Flash' '169:Advanced Theme:XML driven, external photos')
labels=('Play' 'Refresh' 'Stop' 'Customize Properties' 'Goto Preset Panel' 'Save As...' 'Get From CD')
strips .
family_specs=('156:Einfaches Thema:Fotos in Flash eingebettet' '169:Erweitertes Thema:XML-gesteuert, externe Fotos')
labels=('Abspielen' 'Neu laden' 'Stopp' 'Eigenschaften anpassen' 'Zur Vorlagenauswahl' 'Speichern...' 'Von CD holen')
strips deu
rm -f /tmp/vi_icon.png /tmp/vi_family?.png /tmp/vi_goto.png /tmp/vi_save.png /tmp/vi_add.png /tmp/vi_del.png /tmp/vi_cd.png
