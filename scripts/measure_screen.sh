#!/usr/bin/env bash
# Start to first frame, peak memory and reel frame time of the machine window,
# each beside an empty Qt window of the same size. Runs under $DISPLAY, or under
# a private Xvfb when there is none.
# Usage: scripts/measure_screen.sh [build-dir] [scale] [runs]
set -euo pipefail
build=${1:-build}
scale=${2:-2}
runs=${3:-7}
bench=$build/bench/qt_screen_bench
[ -x "$bench" ] || { echo "no $bench: build with -DRUFTASLOT_BENCH=ON" >&2; exit 1; }
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :97 -screen 0 1920x1080x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  export DISPLAY=:97
  sleep 1
fi

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for mode in machine empty; do
  times=()
  peaks=()
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    out=$("$bench" "$mode" "$scale")
    frame=$(awk '/first-frame-wall-ns/ {print $2}' <<<"$out")
    times+=($(( (frame - start) / 1000000 )))
    peaks+=($(awk '/peak-kb/ {print $2}' <<<"$out"))
  done
  echo "$mode: start to first frame $(printf '%s\n' "${times[@]}" | median) ms," \
    "peak memory $(( $(printf '%s\n' "${peaks[@]}" | median) / 1024 )) MB (median of $runs)"
done
for mode in spin spin-empty; do
  echo "$mode: $("$bench" "$mode" "$scale" | awk '/frame-ms-median/ {print "one frame, median " $2 " ms"}')"
done
