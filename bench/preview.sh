#!/usr/bin/env bash
# The theme preview as a user meets it, under Xvfb with a fresh HOME: a project of 10 generated
# 12-megapixel photos, the Theme step shown once (its automatic preview plays), then Play pressed
# BENCH_RUNS times (default 5). Each time is from the press until the player has the movie loaded
# and playing (its first picture). Prints the times and their median (target: at most 2 s).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench-gui}"
runs="${BENCH_RUNS:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DVI_BUILD_BENCH=ON >/dev/null
else
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVI_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" --target bench_preview_run >/dev/null

home="$work/home"
mkdir -p "$home"/{config,cache,data,documents} "$work/photos"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" \
  XDG_DOCUMENTS_DIR="$home/documents" VUVEDIZARAZIDE_SERVER=http://127.0.0.1:9 LANG=en_US.UTF-8 \
  xvfb-run -a -s "-screen 0 1600x1000x24" "$build/bin/bench_preview_run" "$work/photos" "$runs" \
  >"$work/times" 2>"$work/log" || {
  echo "the preview run failed:" >&2
  tail -20 "$work/log" >&2
  exit 1
}
python3 - "$work/times" <<'PY'
import statistics, sys
first, plays, builds = None, [], []
for line in open(sys.argv[1]):
    parts = line.split()
    if parts[0] == "first":
        first = float(parts[1])
    elif parts[0] == "play":
        plays.append(float(parts[2]))
    elif parts[0] == "built":
        builds.append(float(parts[2]))
print(f"first preview on showing the Theme step (build and play): {first:.0f} ms")
print("Play to built preview data: " + " ".join(f"{t:.0f}" for t in builds) + " ms")
print("Play to a playing movie:    " + " ".join(f"{t:.0f}" for t in plays) + " ms")
print(f"median of {len(plays)}: {statistics.median(plays):.0f} ms (target: at most 2000 ms)")
PY
