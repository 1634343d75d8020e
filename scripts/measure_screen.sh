#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start to first window, peak memory and the frame time of the reels during a spin,
# of the machine window beside a bare Qt window of the same size, in one run; and the
# program's own start, process start to its greeting mapped on the desktop, taken in
# turn with the bare window's, as the X server sees them (map_watch).
# Runs under $DISPLAY, or under a private Xvfb of 1920 x 1080 (the game at 2x) with
# openbox when there is none. The machine window is shown from the program folder,
# with its pictures; the program runs from a copy of it, so no save is touched.
# Usage: scripts/measure_screen.sh [build-dir] [runs]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-7}
bench=$build/bench/qt_screen_bench
[ -x "$bench" ] || { echo "no $bench: build with -DRUFTASLOT_BENCH=ON" >&2; exit 1; }
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
if [ -z "${DISPLAY:-}" ]; then
  displayFile=$(mktemp)
  Xvfb -displayfd 5 -noreset -screen 0 1920x1080x24 -nolisten tcp 5>"$displayFile" 2>/dev/null &
  xvfb=$!
  trap 'kill $xvfb; rm -f "$displayFile"' EXIT
  for _ in $(seq 50); do [ -s "$displayFile" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$displayFile")
  if command -v openbox >/dev/null; then
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    trap 'kill $wm $xvfb; rm -f "$displayFile"' EXIT
    for _ in $(seq 50); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
  fi
fi
cd "$build/RuftaSlot"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "build type: $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")"
copy=$(mktemp -d)
cp -r "$build/RuftaSlot" "$copy/"
rm -f "$copy"/RuftaSlot/*.rft
game=() bare=()
for _ in $(seq "$runs"); do
  game+=($("$build/bench/map_watch" "$copy/RuftaSlot/ruftaslot" 2>/dev/null))
  bare+=($("$build/bench/map_watch" "$build/bench/bare_window" 2>/dev/null))
done
rm -rf "$copy"
gameMs=$(( $(printf '%s\n' "${game[@]}" | median) / 1000 ))
bareMs=$(( $(printf '%s\n' "${bare[@]}" | median) / 1000 ))
echo "program: start to greeting mapped $gameMs ms, bare window $bareMs ms," \
  "$(awk -v g="$gameMs" -v b="$bareMs" 'BEGIN {printf "%.2f", g / b}')x (median of $runs, in turn)"

for mode in machine empty; do
  times=()
  peaks=()
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    out=$("$bench" "$mode")
    frame=$(awk '/first-frame-wall-ns/ {print $2}' <<<"$out")
    times+=($(( (frame - start) / 1000000 )))
    peaks+=($(awk '/peak-kb/ {print $2}' <<<"$out"))
  done
  echo "$mode: start to first window $(printf '%s\n' "${times[@]}" | median) ms," \
    "peak memory $(( $(printf '%s\n' "${peaks[@]}" | median) / 1024 )) MB (median of $runs)"
done
for mode in spin spin-empty; do
  echo "$mode at 2x: $("$bench" "$mode" 2 | awk '
    /frame-ms-median/ {m=$2} /frame-ms-max/ {x=$2} /frames-not-drawn/ {n=$2} /peak-kb/ {p=$2}
    END {printf "one frame %s ms median, %s ms at most, %d of 400 not drawn, peak %d MB", m, x, n, p/1024}')"
done
