#!/usr/bin/env bash
# SWF writing: the Google Benchmark rows (100 photo clips and a 5-minute MP3 stream, FWS and
# CWS), then a 5-minute MP3 streamed into a SWF file by our writer and by ffmpeg's SWF muxer,
# both as whole commands on the same cores (BENCH_CPUS, default 0,1). Prints ours/ffmpeg.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench}"
cpus="${BENCH_CPUS:-0,1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVI_BUILD_BENCH=ON \
  -DVI_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --target bench_swf_writer >/dev/null
writer="$build/bin/bench_swf_writer"

taskset -c "$cpus" "$writer"

ffmpeg -loglevel error -y -f lavfi -i 'sine=frequency=440:duration=300' -ac 2 -ar 44100 \
  -c:a libmp3lame -b:a 128k "$work/music.mp3"
hyperfine --warmup 1 --runs 5 --export-json "$work/stream.json" \
  -n ours "taskset -c $cpus $writer --stream $work/music.mp3 $work/ours.swf" \
  -n ffmpeg "taskset -c $cpus ffmpeg -loglevel error -y -i $work/music.mp3 -c:a copy -f swf $work/ffmpeg.swf" \
  >/dev/null
for f in ours ffmpeg; do
  ffprobe -v error -show_entries stream=codec_name,sample_rate:format=duration -of csv=p=0 "$work/$f.swf" |
    tr '\n' ' ' | sed "s/^/$f.swf: /"; echo
done
python3 - "$work/stream.json" <<'PY'
import json, sys
runs = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
print(f"5-minute MP3 into a SWF file: ours {runs['ours'] * 1000:.1f} ms, ffmpeg {runs['ffmpeg'] * 1000:.1f} ms, "
      f"ours/ffmpeg = {runs['ours'] / runs['ffmpeg']:.2f}")
PY
