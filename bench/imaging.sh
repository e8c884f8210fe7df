#!/usr/bin/env bash
# Times rendering 12-megapixel JPEGs to 800x600 and 120x90: our renderer against vipsthumbnail and
# ImageMagick's convert on the same files, in the same run. Prints the ratios.
# BENCH_PHOTOS sets the number of photos (default 6).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench}"
photos="${BENCH_PHOTOS:-6}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVI_BUILD_BENCH=ON \
  -DVI_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --target bench_imaging_render >/dev/null
render="$build/bin/bench_imaging_render"
convert=/usr/bin/convert-im6.q16
[ -x "$convert" ] || convert=/usr/bin/convert

# Camera-like 4000x3000 JPEGs: blurred colour noise compresses about as well as a photo.
mkdir -p "$work/in" "$work/ours" "$work/vips" "$work/magick"
for i in $(seq 1 "$photos"); do
  vips gaussnoise "$work/n.v" 4000 3000 --sigma 50 --mean 128
  vips bandjoin "$work/n.v $work/n.v $work/n.v" "$work/rgb.v"
  vips gaussblur "$work/rgb.v" "$work/b.v" 1.2
  vips cast "$work/b.v" "$work/in/photo_$i.jpg[Q=90]" uchar
done
rm -f "$work"/*.v
files=("$work"/in/*.jpg)
echo "photos: ${#files[@]} x 4000x3000, $(du -sh "$work/in" | cut -f1) in all; cores: $(nproc)"

for size in 800x600 120x90; do
  w=${size%x*}; h=${size#*x}
  magick_cmd="for f in ${files[*]}; do $convert \$f -resize ${size} -quality 85 $work/magick/\$(basename \$f); done"
  hyperfine --warmup 1 --runs 5 --export-json "$work/$size.json" \
    -n ours "$render $w $h $work/ours ${files[*]}" \
    -n vipsthumbnail "vipsthumbnail -s $size -o $work/vips/%s.jpg[Q=85] ${files[*]}" \
    -n convert "$magick_cmd" >/dev/null
  python3 - "$work/$size.json" "$size" <<'PY'
import json, sys
runs = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
ours = runs["ours"]
print(f"{sys.argv[2]}: ours {ours:.3f}s, vipsthumbnail {runs['vipsthumbnail']:.3f}s, "
      f"convert {runs['convert']:.3f}s; ours/vipsthumbnail = {ours / runs['vipsthumbnail']:.2f}, "
      f"convert/ours = {runs['convert'] / ours:.1f}")
PY
done
