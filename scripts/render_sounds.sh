#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every effect and tune of the program folder to WAV through the game's own
# decoding and synthesising code, then measures each with sox: length, peak and RMS level,
# and whether it clips. With --latency it also times each cue from "play" to its first
# audible sample leaving the sound server (needs an audio server and parec; the README's
# "Sound" section shows how to run one with a null sink).
# Usage: scripts/render_sounds.sh [build-dir] [out-dir] [--latency]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$build/rendered-sounds}
latency=${3:-}
tool=$build/src/sound/qt/ruftaslot-sound-render
folder=$build/RuftaSlot

cmake --build "$build" --target ruftaslot-sound-render ruftaslot_sounds >/dev/null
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

if [ "$latency" = --latency ]; then
  echo
  python3 "$root/scripts/sound_latency.py" "$tool" "$folder"
fi
exit "$clipped"
