#!/usr/bin/env bash
# The Theme and Publish steps with a big album under Xvfb, a fresh HOME each run: from showing
# the Theme step to a playing preview, until all its photos are rendered, entering the Publish
# step, a publish right after the preview, a second of the unchanged album and one with no render
# kept (see bench/preview_album_run.cpp).
#
# Usage: bench/preview_album.sh PHOTO_FOLDER [CPUS]   (CPUS default 0,1: run under taskset -c)
# Make the photos as bench/thousand.sh does, e.g. 4000x3000 JPEGs from vips.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench-gui}"
photos="$1"
cpus="${2:-0,1}"
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DVI_BUILD_BENCH=ON >/dev/null
else
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVI_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" --target bench_preview_album_run >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home"/{config,cache,data,documents}
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" \
  XDG_DOCUMENTS_DIR="$home/documents" VUVEDIZARAZIDE_SERVER=http://127.0.0.1:9 LANG=en_US.UTF-8 \
  taskset -c "$cpus" xvfb-run -a -s "-screen 0 1600x1000x24" "$build/bin/bench_preview_album_run" "$photos" \
  2>"$work/log" || {
  echo "the run failed:" >&2
  tail -20 "$work/log" >&2
  exit 1
}
