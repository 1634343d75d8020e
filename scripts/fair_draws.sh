#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tests the program's draws for fairness and prints the p-values (pass at 0.01):
# ten million draws of every range the game uses, the reel stops of ten million
# pulls, then a selection of dieharder's tests on the raw stream of draws.
# Usage: scripts/fair_draws.sh [draws] [pulls] [seed]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RUFTASLOT_BUILD:-$root/build}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target ruftaslot-fair-draws
tool=$build/tools/ruftaslot-fair-draws
seed=${3:-20261213}
status=0
"$tool" --draws "${1:-10000000}" --pulls "${2:-10000000}" --seed "$seed" || status=1
if command -v dieharder >/dev/null; then
  # Birthdays, 32x32 ranks, craps, runs, STS monobit, runs and serial.
  for test in 0 2 15 16 100 101 102; do
    "$tool" --raw --seed "$seed" | dieharder -g 200 -d "$test" | grep -E 'PASSED|WEAK|FAILED' || true
  done
else
  echo "dieharder is not installed: apt-get install dieharder for the raw-stream tests"
fi
exit $status
