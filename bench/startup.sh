#!/usr/bin/env bash
# Times the first window of the program against a bare wxWidgets frame with a menu
# (bench_startup_reference), both under one Xvfb display on the same machine: from the process's
# start to its first painted window, read from the start-up trace (VUVEDIZARAZIDE_TRACE_STARTUP).
# Every run starts with a fresh HOME, as a first start does; BENCH_RUNS runs each (default 5),
# alternating. Prints the medians and the ratio program/reference (target: at most 1.5).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$top/build-bench-gui}"
runs="${BENCH_RUNS:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# An existing build folder (BENCH_BUILD_DIR=build, say) keeps its build type.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DVI_BUILD_BENCH=ON >/dev/null
else
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVI_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" --target vuvedizarazide bench_startup_reference data lang_files >/dev/null
program="$build/bin/vuvedizarazide"
reference="$build/bin/bench_startup_reference"

# Runs one program with a fresh HOME until it has painted its first window; prints the
# milliseconds, and the whole trace to $work/<name>.trace.
first_window() {
  local name=$1 binary=$2 home
  home="$(mktemp -d "$work/home.XXXX")"
  local log="$work/$name.log"
  : >"$log"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    VUVEDIZARAZIDE_TRACE_STARTUP=1 LANG=en_US.UTF-8 "$binary" 2>"$log" >/dev/null &
  local pid=$!
  local deadline=$((SECONDS + 120))
  until grep -q "first window painted" "$log"; do
    if [ $SECONDS -gt $deadline ] || ! kill -0 $pid 2>/dev/null; then
      echo "no first window from $name" >&2
      cat "$log" >&2
      kill $pid 2>/dev/null || true
      return 1
    fi
    sleep 0.05
  done
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  grep "^startup " "$log" >"$work/$name.trace"
  awk '/first window painted/ { print $2; exit }' "$log"
}

measure() {
  for _ in $(seq "$runs"); do
    echo "reference $(first_window reference "$reference")"
    echo "program $(first_window program "$program")"
  done
}

export -f first_window
export work program reference
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "$(declare -f first_window measure); runs=$runs; measure" >"$work/times"
echo "program's start-up trace (last run):"
sed 's/^/  /' "$work/program.trace"
python3 - "$work/times" <<'PY'
import statistics, sys
times = {}
for line in open(sys.argv[1]):
    name, ms = line.split()
    times.setdefault(name, []).append(float(ms))
ref = statistics.median(times["reference"])
ours = statistics.median(times["program"])
print(f"first window, fresh HOME, median of {len(times['program'])}: program {ours:.0f} ms, "
      f"reference {ref:.0f} ms; program/reference = {ours / ref:.2f}")
PY
