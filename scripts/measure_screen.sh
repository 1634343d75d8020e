#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start to first window, peak memory and the frame time of the reels during a spin,
# of the machine window beside a bare Qt window of the same size, in one run; and the
# program's own start, process start to its greeting mapped on the desktop, taken in
# turn with the bare window's, as the X server sees them (map_watch).
# Runs under $DISPLAY, or under a private Xvfb of 1920 x 1080 (the game at 2x) with
# openbox when there is none. The machine window is shown from the program folder,
# with its pictures; the program runs from a copy of it, so no save is touched.
# Exits 1 when a window never shows or a figure is missing. --short takes one run of
# each: the test command runs it so, to notice when the script stops reaching a window.
# Usage: scripts/measure_screen.sh [--short] [build-dir] [runs]
set -euo pipefail
short=0
if [ "${1:-}" = --short ]; then
  short=1
  shift
fi
build=$(cd "${1:-build}" && pwd)
runs=${2:-7}
[ $short -eq 0 ] || runs=1
bench=$build/bench/qt_screen_bench
[ -x "$bench" ] || { echo "no $bench: build with -DRUFTASLOT_BENCH=ON" >&2; exit 1; }
# The windows are measured on a desktop, never on Qt's offscreen platform.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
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
# The end of the script when a figure is missing.
need() {  # value what
  [[ $1 =~ ^[0-9]+$ ]] || { echo "measure_screen.sh: no figure for $2" >&2; exit 1; }
}

echo "build type: $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")"
copy=$(mktemp -d)
cp -r "$build/RuftaSlot" "$copy/"
rm -f "$copy"/RuftaSlot/*.rft
game=() bare=()
for _ in $(seq "$runs"); do
  # A window that never maps ends the watch; the figure is then missing.
  game+=($(timeout 60 "$build/bench/map_watch" "$copy/RuftaSlot/ruftaslot" 2>/dev/null || true))
  bare+=($(timeout 60 "$build/bench/map_watch" "$build/bench/bare_window" 2>/dev/null || true))
done
rm -rf "$copy"
gameNs=$(printf '%s\n' "${game[@]}" | median)
bareNs=$(printf '%s\n' "${bare[@]}" | median)
need "$gameNs" "the program's greeting"
need "$bareNs" "the bare window"
gameMs=$((gameNs / 1000))
bareMs=$((bareNs / 1000))
echo "program: start to greeting mapped $gameMs ms, bare window $bareMs ms," \
  "$(awk -v g="$gameMs" -v b="$bareMs" 'BEGIN {printf "%.2f", g / b}')x (median of $runs, in turn)"

for mode in machine empty; do
  times=()
  peaks=()
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    out=$(timeout 60 "$bench" "$mode" || true)
    frame=$(awk '/first-frame-wall-ns/ {print $2}' <<<"$out")
    need "$frame" "the $mode window"
    times+=($(( (frame - start) / 1000000 )))
    peaks+=($(awk '/peak-kb/ {print $2}' <<<"$out"))
  done
  echo "$mode: start to first window $(printf '%s\n' "${times[@]}" | median) ms," \
    "peak memory $(( $(printf '%s\n' "${peaks[@]}" | median) / 1024 )) MB (median of $runs)"
done
for mode in spin spin-empty; do
  out=$(timeout 60 "$bench" "$mode" 2 || true)
  need "$(awk '/frames-not-drawn/ {print $2}' <<<"$out")" "the $mode frames"
  echo "$mode at 2x: $(awk '
    /frame-ms-median/ {m=$2} /frame-ms-max/ {x=$2} /frames-not-drawn/ {n=$2} /peak-kb/ {p=$2}
    END {printf "one frame %s ms median, %s ms at most, %d of 400 not drawn, peak %d MB", m, x, n, p/1024}' <<<"$out")"
done
