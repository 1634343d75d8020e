#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every effect and tune of the program folder to WAV through the game's own
# decoding and synthesising code, then measures each with sox: length, peak and RMS level,
# and whether it clips. With --latency it also times each cue from "play" to its first
# audible sample leaving the sound server (needs an audio server and parec; docs/SOUND.md
# shows how to run one with a null sink). Exits 1 when a file clips or
# a cue is never heard. --short renders into a temporary folder from the build as it
# stands and times one cue on a private null sink of its own: the test command runs it
# so, to notice when the script no longer reaches the sounds or the server.
# Usage: scripts/render_sounds.sh [--short] [build-dir] [out-dir] [--latency]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
short=0
if [ "${1:-}" = --short ]; then
  short=1
  shift
fi
build=${1:-$root/build}
out=${2:-$build/rendered-sounds}
latency=${3:-}
tool=$build/src/sound/qt/ruftaslot-sound-render
folder=$build/RuftaSlot
cue=
if [ $short -eq 1 ]; then
  work=$(mktemp -d)
  pulse=
  trap '[ -n "$pulse" ] && kill "$pulse"; rm -rf "$work"' EXIT
  out=$work/rendered
  latency=--latency
  cue=reel.wav
  export XDG_RUNTIME_DIR=$work/runtime
  unset PULSE_SERVER
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 -L "module-null-sink sink_name=null" \
    -L module-native-protocol-unix >/dev/null 2>&1 &
  pulse=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done
else
  cmake --build "$build" --target ruftaslot-sound-render ruftaslot_sounds >/dev/null
fi
"$tool" render "$folder" "$out"
echo
printf '%-18s %9s %10s %10s %s\n' file length_s peak_dBFS rms_dBFS clips
clipped=0
for wav in "$out"/*.wav; do
  stats=$(sox "$wav" -n stats 2>&1)
  length=$(sox --i -D "$wav")
  peak=$(awk '/^Pk lev dB/ {print $4}' <<<"$stats")
  rms=$(awk '/^RMS lev dB/ {print $4}' <<<"$stats")
  # A sample at full scale in the 16-bit rendering counts as clipping.
  full=$(awk '/^Pk lev dB/ {print ($4 >= -0.01) ? "yes" : "no"}' <<<"$stats")
  [ "$full" = yes ] && clipped=1
  printf '%-18s %9.3f %10s %10s %s\n' "$(basename "$wav")" "$length" "$peak" "$rms" "$full"
done
if [ "$clipped" -eq 0 ]; then echo "no file clips"; else echo "SOME FILES CLIP"; fi

heard=0
if [ "$latency" = --latency ]; then
  echo
  python3 "$root/scripts/sound_latency.py" "$tool" "$folder" $cue || heard=1
fi
[ "$clipped" -eq 0 ] && exit "$heard"
exit 1
