#!/usr/bin/env bash
# Times a basic-theme movie of 100 12-megapixel photos with a 5-minute soundtrack (photos 800x600,
# thumbnails 120x90, JPEG quality 85, MP3 at 44100 Hz stereo, 112 kbit/s) against a reference
# pipeline doing the same work with vipsthumbnail (both sizes) and ffmpeg, in the same run, on
# 2 cores. Prints the ratio. BENCH_PHOTOS and BENCH_MUSIC_SECONDS change the size of the movie.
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
cmake --build "$build" --target bench_basic_movie theme_clips web_player >/dev/null

# A home of its own; the shipped clips and player from the build.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/cache"
export XDG_DATA_HOME="$work/home/data" XDG_DOCUMENTS_DIR="$work/home/Documents"
export VUVEDIZARAZIDE_DATA="$build/bin"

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
echo "movie: ${#files[@]} photos of 4000x3000 ($(du -sh "$work/in" | cut -f1)), ${seconds} s of music; cores: $cores"

ours="rm -rf $work/out && mkdir -p $work/out && $build/bin/bench_basic_movie $work/out/ $work/music.wav ${files[*]}"
reference="rm -rf $work/ref && mkdir -p $work/ref/photos $work/ref/thumbs && \
vipsthumbnail -s 800x600 -o $work/ref/photos/%s.jpg[Q=85] ${files[*]} && \
vipsthumbnail -s 120x90 -o $work/ref/thumbs/%s.jpg[Q=85] ${files[*]} && \
ffmpeg -loglevel error -i $work/music.wav -ar 44100 -ac 2 -c:a libmp3lame -b:a 112k $work/ref/bkmusic.mp3"

taskset -c "$cores" hyperfine --warmup 1 --runs "${BENCH_RUNS:-3}" --export-json "$work/movie.json" \
  -n ours "$ours" -n reference "$reference" >/dev/null
python3 - "$work/movie.json" <<'PY'
import json, sys
runs = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
print(f"basic movie: ours {runs['ours']:.2f}s, reference {runs['reference']:.2f}s; "
      f"ours/reference = {runs['ours'] / runs['reference']:.2f}")
PY
