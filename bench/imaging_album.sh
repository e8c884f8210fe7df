#!/usr/bin/env bash
# Times a template album of 100 12-megapixel photos with a 5-minute soundtrack (slides 800x600,
# thumbnails 120x90, MP3 at 112 kbit/s) against a reference pipeline doing the same work with
# vipsthumbnail (both sizes) and sox, in the same run, on 2 cores. Prints the ratio.
# BENCH_PHOTOS and BENCH_MUSIC_SECONDS change the size of the album.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench}"
photos="${BENCH_PHOTOS:-100}"
seconds="${BENCH_MUSIC_SECONDS:-300}"
cores="${BENCH_CORES:-0,1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVI_BUILD_BENCH=ON \
  -DVI_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --target bench_imaging_album >/dev/null

# A home of its own, and a data folder with one small template.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/cache"
export XDG_DATA_HOME="$work/home/data" XDG_DOCUMENTS_DIR="$work/home/Documents"
export VUVEDIZARAZIDE_DATA="$work/data"
preset="$work/data/template/preset/demo"
mkdir -p "$preset/bench"
cat > "$work/data/template/template_preset_class.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" ?>
<falsh_template_class class_count="1">
    <template_class id="0" is3Dflash="0" folder="demo" display_name="Demo"/>
</falsh_template_class>
XML
cat > "$preset/bench.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" ?>
<flash_template_parameters_profile display_name="Bench" xml_name="settings" item_category="0" item_style="3" web_album="0" folder="bench" swf_file="bench.swf" xml_config_file="slides.xml" swf_path_base="template\preset\demo\bench" group_all_count="1">
    <fixed_parameters fixed_file_count="0" htt_file="index.htt" html_file="index.html" output_res_folder="res"/>
    <group id="0" display_name="Look" xml_name="look" item_category="0" item_style="3" category_count="1">
        <category id="0" display_name="Movie" xml_name="movie" item_category="0" item_style="3" item_count="6">
            <item id="0" display_name="Width" xml_name="width" item_category="9000" item_style="7" value="800" desc=""/>
            <item id="1" display_name="Height" xml_name="height" item_category="9001" item_style="7" value="600" desc=""/>
            <item id="2" display_name="Slide width" xml_name="sw" item_category="9004" item_style="7" value="800" desc=""/>
            <item id="3" display_name="Slide height" xml_name="sh" item_category="9005" item_style="7" value="600" desc=""/>
            <item id="4" display_name="Thumb width" xml_name="tw" item_category="9006" item_style="7" value="120" desc=""/>
            <item id="5" display_name="Thumb height" xml_name="th" item_category="9007" item_style="7" value="90" desc=""/>
        </category>
    </group>
</flash_template_parameters_profile>
XML
printf 'FWS' > "$preset/bench/bench.swf"
printf '<html><body><embed src="$MainSWF"></body></html>' > "$preset/bench/index.htt"

# Camera-like 4000x3000 JPEGs (six made, the rest copies) and the soundtrack's source.
mkdir -p "$work/in"
for i in 1 2 3 4 5 6; do
  vips gaussnoise "$work/n.v" 4000 3000 --sigma 50 --mean 128
  vips bandjoin "$work/n.v $work/n.v $work/n.v" "$work/rgb.v"
  vips gaussblur "$work/rgb.v" "$work/b.v" 1.2
  vips cast "$work/b.v" "$work/in/seed_$i.jpg[Q=90]" uchar
done
rm -f "$work"/*.v
for i in $(seq -w 1 "$photos"); do
  cp "$work/in/seed_$(( (10#$i - 1) % 6 + 1 )).jpg" "$work/in/photo_$i.jpg"
done
rm -f "$work"/in/seed_*.jpg
sox -n -r 44100 -c 2 -b 16 "$work/music.wav" synth "$seconds" sine 220-880
files=("$work"/in/photo_*.jpg)
echo "album: ${#files[@]} photos of 4000x3000 ($(du -sh "$work/in" | cut -f1)), ${seconds} s of music; cores: $cores"

ours="rm -rf $work/out && $build/bin/bench_imaging_album $work/out $work/music.wav ${files[*]}"
reference="rm -rf $work/ref && mkdir -p $work/ref/slides $work/ref/thumbs && \
vipsthumbnail -s 800x600 -o $work/ref/slides/%s.jpg[Q=85] ${files[*]} && \
vipsthumbnail -s 120x90 -o $work/ref/thumbs/%s.jpg[Q=85] ${files[*]} && \
sox $work/music.wav -C 112 $work/ref/background.mp3"

taskset -c "$cores" hyperfine --warmup 1 --runs "${BENCH_RUNS:-3}" --export-json "$work/album.json" \
  -n ours "$ours" -n reference "$reference" >/dev/null
python3 - "$work/album.json" <<'PY'
import json, sys
runs = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
print(f"album: ours {runs['ours']:.2f}s, reference {runs['reference']:.2f}s; "
      f"ours/reference = {runs['ours'] / runs['reference']:.2f}")
PY
