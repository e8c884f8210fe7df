#!/bin/sh
# Makes a two-track audio CD image (BIN/CUE): raw 16-bit little-endian stereo at 44100 Hz,
# 1 s (75 sectors) of 440 Hz and 2 s (150 sectors) of 660 Hz, plus the raw tracks to compare.
set -e
out="$1"
mkdir -p "$out"
sox -n -r 44100 -c 2 -b 16 -e signed-integer -L -t raw "$out/track1.raw" synth 1 sine 440
sox -n -r 44100 -c 2 -b 16 -e signed-integer -L -t raw "$out/track2.raw" synth 2 sine 660
cat "$out/track1.raw" "$out/track2.raw" > "$out/disc.bin"
cat > "$out/disc.cue" <<CUE
FILE "disc.bin" BINARY
  TRACK 01 AUDIO
    INDEX 01 00:00:00
  TRACK 02 AUDIO
    INDEX 01 00:01:00
CUE
touch "$out/fixtures.stamp"
