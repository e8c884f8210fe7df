#!/usr/bin/env bash
# A big album through the whole program under Xvfb, with a fresh HOME: the explorer opens a
# folder of N generated 12-megapixel photos, Add Photos From Folder puts them all on the
# storyboard, the Theme step builds its preview, and the album is published three times.
# Reports per phase the wall time, how long the program took to answer a synthetic click sent
# every 250 ms (target: within 200 ms), the longest delay before it repainted part of its window
# that was uncovered (bench_repaint_probe), the time from the Theme click to a movie playing in
# the preview, the second publish against the first, the peak RSS and the RSS after each publish
# (target: after the third within 10% of after the first). Run it on two pinned cores:
# taskset -c 0,1 bench/thousand.sh
#
# Usage: bench/thousand.sh [N ...]          (default: 100 1000)
# BENCH_MEGAPIXELS (default 12) sizes the photos; BENCH_PHOTO_CACHE (default /work/bench-photos)
# keeps them between runs; BENCH_BUILD_DIR picks the build folder; BENCH_PUBLISHES (default 3)
# how often the album is published. The program's messages (and, with BENCH_STALL_STACKS=1, the
# GUI thread's stack whenever its event loop stalls and, from gdb, whenever a click waits more
# than 200 ms for its answer) are left in <build>/thousand-N.log, the marks and answers in
# <build>/thousand-N.marks, the repaint probe's samples in <build>/thousand-N.samples.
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
      "$1/bin/bench_thousand_run" "$2" "$4" >"$3/marks" 2>"$3/log" &
      driver=$!
      "$1/bin/bench_repaint_probe" $driver "$3/samples" 100 &
      probe=$!
      status=0
      wait $driver || status=$?
      wait $probe || true
      exit $status' _ "$build" "$pool/$count" "$work" "${BENCH_PUBLISHES:-3}" || {
    echo "the run with $count photos failed:" >&2
    tail -20 "$work/log" >&2
  }
  python3 - "$count" "$work/marks" "$work/samples" <<'PY'
import statistics, sys
count, marks_path, samples_path = sys.argv[1:]
marks, rss, inputs, playing = [], [], [], None
for line in open(marks_path):
    parts = line.split()
    if parts[0] == "mark":
        marks.append((float(parts[1]), parts[2]))
    elif parts[0] == "rss":
        rss.append((parts[1], int(parts[2]) / 1024, int(parts[3]) / 1024))
    elif parts[0] == "input":
        inputs.append((float(parts[1]), float(parts[2]), parts[3]))
    elif parts[0] == "playing" and playing is None:
        playing = float(parts[1])
samples = [tuple(map(float, line.split()[:2])) for line in open(samples_path)]
print(f"== {count} photos, per phase: wall time; the answer to a click (longest, median, at or over 200 ms, "
      f"of how many; refused = a modal window held the input); the longest uncover-to-repaint delay")
walls = {}
for i, (start, phase) in enumerate(marks):
    end = marks[i + 1][0] if i + 1 < len(marks) else float("inf")
    if phase == "end":
        continue
    walls[phase] = (end - start) / 1000
    clicks = [(d, how) for t, d, how in inputs if start <= t < end]
    delays = [d for d, _ in clicks]
    repaint = [d for t, d in samples if start <= t < end]
    refused = sum(1 for _, how in clicks if how == "refused")
    unanswered = sum(1 for _, how in clicks if how == "unanswered")
    print(f"  {phase:13s} {walls[phase]:7.1f} s  click longest {max(delays, default=float('nan')):8.1f} ms  "
          f"median {statistics.median(delays) if delays else float('nan'):6.1f} ms  "
          f"over 200 ms {sum(1 for d in delays if d >= 200):3d} of {len(delays):4d}"
          f" (refused {refused}{', unanswered ' + str(unanswered) if unanswered else ''})  "
          f"repaint longest {max(repaint, default=float('nan')):8.1f} ms")
delays = [d for _, d, _ in inputs]
print(f"  click answered longest overall {max(delays, default=float('nan')):.1f} ms, "
      f"{sum(1 for d in delays if d >= 200)} of {len(delays)} at or over 200 ms; "
      f"repaint longest overall {max((d for _, d in samples), default=float('nan')):.1f} ms")
theme = next((t for t, phase in marks if phase == "theme"), None)
if theme is not None:
    print(f"  Theme click to a playing movie: "
          f"{(playing - theme) / 1000:.1f} s" if playing else "  Theme click to a playing movie: not seen")
if "publish-1" in walls and "publish-2" in walls:
    print(f"  publish after the preview {walls['publish-1']:.1f} s; second publish of the unchanged album "
          f"{walls['publish-2']:.1f} s ({walls['publish-2'] / walls['publish-1']:.2f} of the first)")
for phase, now, peak in rss:
    print(f"  RSS after {phase:11s} {now:7.0f} MB   peak so far {peak:7.0f} MB")
publishes = [now for phase, now, _ in rss if phase.startswith("publish-")]
if len(publishes) >= 3:
    print(f"  RSS after third publish / after first: {publishes[2] / publishes[0]:.3f}")
PY
  cp "$work/log" "$build/thousand-$count.log"
  cp "$work/marks" "$build/thousand-$count.marks"
  cp "$work/samples" "$build/thousand-$count.samples"
  rm -rf "$work"
}

for count in "${counts[@]}"; do
  run_one "$count"
done
