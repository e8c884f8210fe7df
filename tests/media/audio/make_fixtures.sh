#!/usr/bin/env bash
# Makes the small music files the audio tests read: make_fixtures.sh OUTPUT_FOLDER
set -euo pipefail
out="$1"
mkdir -p "$out"
cd "$out"
# -R and -D: the same bytes on every run (no random dither).
q=(-q -V1 -R -D)

# A steady sine at half scale, so that fades show up as a clean envelope.
sox "${q[@]}" -n -r 44100 -c 2 -b 16 -e signed tone_44k_stereo.wav synth 3 sine 1000 vol 0.5
sox "${q[@]}" -n -r 22050 -c 1 -b 16 -e signed tone_22k_mono.wav synth 10 sine 1000 vol 0.5
sox "${q[@]}" -n -r 11025 -c 1 -b 8 -e unsigned tone_8bit_mono.wav synth 2 sine 1000 vol 0.5
sox "${q[@]}" -n -r 11025 -c 2 -b 8 -e unsigned tone_8bit_stereo.wav synth 2 sine 1000 vol 0.5
sox "${q[@]}" -n -r 48000 -c 6 -b 16 -e signed tone_6ch.wav synth 1 sine 1000 vol 0.5
sox "${q[@]}" -n -r 44100 -c 2 -e ms-adpcm tone_adpcm.wav synth 1 sine 1000 vol 0.5
sox "${q[@]}" -n -r 48000 -c 2 -b 16 -e signed tone_48k_stereo.wav synth 4 sine 1000 vol 0.5

# MP3: constant bit rate without a tag frame, variable with a Xing header, one behind an ID3v2
# tag, and a mono one.
lame --quiet -t -b 128 tone_44k_stereo.wav mp3_cbr.mp3
lame --quiet -V 4 tone_44k_stereo.wav mp3_vbr.mp3
lame --quiet -t -b 128 --id3v2-only --tt "A title" --ta "An artist" tone_44k_stereo.wav mp3_id3.mp3
lame --quiet -t -m m -b 64 tone_22k_mono.wav mp3_mono.mp3

ffmpeg -v error -y -i tone_44k_stereo.wav -c:a wmav2 -b:a 128k tone.wma

# Hand-made WAV variants: ID3 in front, a chunk after the data, an odd-sized chunk before the
# format, a broken format, and files that are not sound at all.
python3 - <<'PY'
import struct

def wav(rate, channels, bits, data, tag=1, align=None, pre=b"", post=b""):
    align = channels * bits // 8 if align is None else align
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits)
    body = b"WAVE" + pre + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data + post
    return b"RIFF" + struct.pack("<I", len(body)) + body

pcm = bytes(range(256)) * 16          # 4096 bytes, 1024 stereo frames
open("id3_prefixed.wav", "wb").write(
    b"ID3\x03\x00\x00\x00\x00\x01\x10" + b"\x00" * 0x90 + wav(44100, 2, 16, pcm))
open("trailing_chunk.wav", "wb").write(wav(44100, 2, 16, pcm, post=b"LIST\x08\x00\x00\x00INFOabcd"))
open("odd_chunk.wav", "wb").write(wav(44100, 2, 16, pcm, pre=b"junk\x03\x00\x00\x00xyz\x00"))
open("zero_rate.wav", "wb").write(wav(0, 2, 16, pcm))
open("zero_align.wav", "wb").write(wav(44100, 2, 16, pcm, align=0))
open("not_riff.wav", "wb").write(b"RIFX" + b"\x00" * 100)
open("truncated.wav", "wb").write(wav(44100, 2, 16, pcm)[:30])
open("garbage.mp3", "wb").write(b"\x00" * 5000)
open("garbage.wma", "wb").write(b"this is not a media file\n" * 20)
PY
touch fixtures.stamp
