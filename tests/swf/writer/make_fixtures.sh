#!/usr/bin/env bash
# Makes the small media files the SWF writer tests use: make_fixtures.sh OUTPUT_FOLDER
set -euo pipefail
out="$1"
mkdir -p "$out"
cd "$out"
# Baseline JPEG with JFIF and EXIF segments, and a progressive one.
convert -size 160x120 gradient:red-blue -quality 85 -interlace none photo.jpg
exiftool -q -overwrite_original -Artist=tester photo.jpg
convert -size 64x48 gradient:green-yellow -interlace Plane progressive.jpg
# MP3 tones: 3 s stereo 44.1 kHz behind an ID3v2 tag, 2 s mono 22.05 kHz, and a 48 kHz one.
ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=3 -ac 2 -ar 44100 \
  -c:a libmp3lame -b:a 64k -metadata title=tone tone44.mp3
ffmpeg -loglevel error -y -f lavfi -i sine=frequency=660:duration=2 -ac 1 -ar 22050 \
  -c:a libmp3lame -b:a 32k tone22.mp3
ffmpeg -loglevel error -y -f lavfi -i sine=frequency=550:duration=1 -ac 1 -ar 48000 \
  -c:a libmp3lame -b:a 64k tone48.mp3
