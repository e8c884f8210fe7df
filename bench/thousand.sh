#!/usr/bin/env bash
# A big album through the whole program under Xvfb, with a fresh HOME: the explorer opens a
# folder of N generated 12-megapixel photos, Add Photos From Folder puts them all on the
# storyboard, the Theme step builds its preview, and the album is published three times.
# Reports per phase the longest delay before the program repainted part of its window that
# was uncovered (bench_repaint_probe; target: under 200 ms), the wall time, the peak RSS and
# the RSS after each publish (target: after the third within 5% of after the first).
#
# Usage: bench/thousand.sh [N ...]          (default: 100 1000)
# BENCH_MEGAPIXELS (default 12) sizes the photos; BENCH_PHOTO_CACHE (default /work/bench-photos)
# keeps them between runs; BENCH_BUILD_DIR picks the build folder. The program's messages (and,
# with BENCH_STALL_STACKS=1, the GUI thread's stack whenever it stalls) are left in
# <build>/thousand-N.log, the probe's samples in <build>/thousand-N.samples.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench-gui}"
cache="${BENCH_PHOTO_CACHE:-/work/bench-photos}"
megapixels="${BENCH_MEGAPIXELS:-12}"
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(100 1000)

if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DVI_BUILD_BENCH=ON >/dev/null
else
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVI_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" --target bench_thousand_run bench_repaint_probe >/dev/null

# 4:3 photos of the asked size, camera EXIF included. A few different pictures are made once
# and copied: the program decodes every file anyway, and copies cost only disk.
width=$(python3 -c "import math; print(int(math.sqrt($megapixels * 1e6 * 4 / 3)) // 8 * 8)")
height=$((width * 3 / 4))
pool="$cache/${width}x${height}"
make_photos() {
  local count=$1 folder="$pool/$1"
  [ "$(find "$folder" -name 'IMG_*.jpg' 2>/dev/null | wc -l)" -ge "$count" ] && return 0
  mkdir -p "$pool/base" "$folder"
  local bases=12
  for b in $(seq 1 $bases); do
    local base="$pool/base/$b.jpg"
    [ -f "$base" ] && continue
    # Smooth colour fields with fine grain: compresses like a photo, not like noise.
    vips perlin "$pool/base/p.v" "$width" "$height" --cell-size $((64 + b * 16)) --seed "$b"
    vips gaussnoise "$pool/base/n.v" "$width" "$height" --sigma 6 --mean 0 --seed "$b"
    vips linear "$pool/base/p.v" "$pool/base/r.v" "110 70 40" "128 $((60 + b * 8)) 90"
    vips add "$pool/base/r.v" "$pool/base/n.v" "$pool/base/s.v"
    vips cast "$pool/base/s.v" "$pool/base/u.v" uchar
    vips jpegsave "$pool/base/u.v" "$base" --Q 92
    exiftool -q -overwrite_original -Make=Bench -Model=Twelve -Orientation#=1 \
      "-DateTimeOriginal=2026:06:$(printf %02d "$b") 10:00:00" "$base"
    rm -f "$pool/base/"*.v
  done
  # Smaller sets are hard links into the largest one made so far.
  local largest
  largest=$(find "$pool" -mindepth 1 -maxdepth 1 -type d -name '[0-9]*' -printf '%f\n' | sort -n | tail -1)
  for i in $(seq 1 "$count"); do
    local name
    name=$(printf 'IMG_%04d.jpg' "$i")
    [ -f "$folder/$name" ] && continue
    if [ -n "$largest" ] && [ "$largest" != "$count" ] && [ -f "$pool/$largest/$name" ]; then
      ln "$pool/$largest/$name" "$folder/$name"
    else
      cp "$pool/base/$(((i - 1) % bases + 1)).jpg" "$folder/$name"
    fi
  done
}

for count in "${counts[@]}"; do
  need_mb=$((count * megapixels * 400 / 1000 + 2000)) # photos, the album and the preview
  free_mb=$(df -Pm "$cache" 2>/dev/null | awk 'NR == 2 { print $4 }' || df -Pm / | awk 'NR == 2 { print $4 }')
  if [ -z "$(find "$pool/$count" -name 'IMG_*.jpg' 2>/dev/null | head -1)" ] && [ "${free_mb:-0}" -lt "$need_mb" ]; then
    echo "only ${free_mb} MB free, about ${need_mb} MB needed for $count photos; try BENCH_MEGAPIXELS=6" >&2
    exit 1
  fi
done
mkdir -p "$cache"
for count in "${counts[@]}"; do
  make_photos "$count"
done

run_one() {
  local count=$1 work
  work="$(mktemp -d /tmp/bench-thousand.XXXX)"
  local home="$work/home/"
  mkdir -p "$home"{config,cache,data,documents}
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" \
    XDG_DOCUMENTS_DIR="$home/documents" VUVEDIZARAZIDE_SERVER=http://127.0.0.1:9 LANG=en_US.UTF-8 \
    xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
      "$1/bin/bench_thousand_run" "$2" 3 >"$3/marks" 2>"$3/log" &
      driver=$!
      "$1/bin/bench_repaint_probe" $driver "$3/samples" 100 &
      probe=$!
      status=0
      wait $driver || status=$?
      wait $probe || true
      exit $status' _ "$build" "$pool/$count" "$work" || {
    echo "the run with $count photos failed:" >&2
    tail -20 "$work/log" >&2
  }
  python3 - "$count" "$work/marks" "$work/samples" <<'PY'
import sys
count, marks_path, samples_path = sys.argv[1:]
marks, rss = [], []
for line in open(marks_path):
    parts = line.split()
    if parts[0] == "mark":
        marks.append((float(parts[1]), parts[2]))
    elif parts[0] == "rss":
        rss.append((parts[1], int(parts[2]) / 1024, int(parts[3]) / 1024))
samples = [tuple(map(float, line.split()[:2])) for line in open(samples_path)]
print(f"== {count} photos: longest uncover-to-repaint delay per phase ({len(samples)} probes)")
for i, (start, phase) in enumerate(marks):
    end = marks[i + 1][0] if i + 1 < len(marks) else float("inf")
    if phase == "end":
        continue
    inside = [d for t, d in samples if start <= t < end]
    longest = max(inside) if inside else float("nan")
    over = sum(1 for d in inside if d >= 200)
    print(f"  {phase:13s} {(end - start) / 1000:7.1f} s  longest {longest:8.1f} ms  "
          f"probes {len(inside):4d}  at or over 200 ms {over}")
overall = max((d for _, d in samples), default=float("nan"))
print(f"  longest delay overall {overall:.1f} ms")
for phase, now, peak in rss:
    print(f"  RSS after {phase:11s} {now:7.0f} MB   peak so far {peak:7.0f} MB")
publishes = [now for phase, now, _ in rss if phase.startswith("publish-")]
if len(publishes) >= 3:
    print(f"  RSS after third publish / after first: {publishes[2] / publishes[0]:.3f}")
PY
  cp "$work/log" "$build/thousand-$count.log"
  cp "$work/samples" "$build/thousand-$count.samples"
  rm -rf "$work"
}

for count in "${counts[@]}"; do
  run_one "$count"
done
