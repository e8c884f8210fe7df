#!/usr/bin/env bash
# Times the music job (decode, resample, fade, encode at 112 kbit/s) on a 10-minute input against
# sox and ffmpeg doing the same job, in the same run: once from 48 kHz (resampled to 44.1 kHz) and
# once from 44.1 kHz (no resampling). All are held to the same cores (BENCH_CPUS, default 0,1).
# Prints the ratios ours/sox and ours/ffmpeg.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench}"
cpus="${BENCH_CPUS:-0,1}"
seconds="${BENCH_SECONDS:-600}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVI_BUILD_BENCH=ON \
  -DVI_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --target bench_audio_job >/dev/null
job="$build/bin/bench_audio_job"

# A tone on the left and pink noise on the right, so the encoder has real work to do.
for rate in 48000 44100; do
  sox -q -n -r $rate -c 2 -b 16 "$work/in_$rate.wav" synth "$seconds" sine 220 pinknoise vol 0.4
done
echo "input: ${seconds} s stereo 16-bit; cores: $cpus of $(nproc)"

for rate in 48000 44100; do
  resample=""
  aresample=""
  if [ $rate -ne 44100 ]; then
    resample="rate -v 44100"
    aresample="aresample=44100:resampler=soxr:precision=28,"
  fi
  filters="${aresample}afade=t=in:d=4,afade=t=out:st=$((seconds - 4)):d=4"
  hyperfine --warmup 1 --runs 3 --export-json "$work/$rate.json" \
    -n ours "taskset -c $cpus $job $work/ours.mp3 44100 112 $work/in_$rate.wav" \
    -n sox "taskset -c $cpus sox $work/in_$rate.wav -C 112 $work/sox.mp3 $resample fade t 4 $seconds 4" \
    -n ffmpeg "taskset -c $cpus ffmpeg -v error -y -i $work/in_$rate.wav -af $filters -c:a libmp3lame -b:a 112k $work/ffmpeg.mp3" \
    >/dev/null
  ffprobe -v error -show_entries stream=sample_rate,bit_rate:format=duration -of csv=p=0 "$work/ours.mp3" |
    tr '\n' ' ' | sed "s/^/ours.mp3: /"; echo
  python3 - "$work/$rate.json" "$rate" <<'PY'
import json, sys
runs = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
label = "48 kHz -> 44.1 kHz (resampled)" if sys.argv[2] != "44100" else "44.1 kHz (no resampling)"
print(f"{label}: ours {runs['ours']:.2f}s, sox {runs['sox']:.2f}s, ffmpeg {runs['ffmpeg']:.2f}s; "
      f"ours/sox = {runs['ours'] / runs['sox']:.2f}, ours/ffmpeg = {runs['ours'] / runs['ffmpeg']:.2f}")
PY
done
