#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tests the program's draws for fairness and prints the p-values (pass at 0.01):
# ten million draws of every range the game uses, the reel stops of ten million
# pulls, then a selection of dieharder's tests on the raw stream of draws.
# --short takes 100,000 draws and pulls of the build as it stands and one short
# dieharder test, and fails unless dieharder gave its verdict: the test command runs
# it so, to notice when the script stops reaching the tool or dieharder.
# Usage: scripts/fair_draws.sh [--short] [draws] [pulls] [seed]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RUFTASLOT_BUILD:-$root/build}
short=0
count=10000000
# Birthdays, 32x32 ranks, craps, runs, STS monobit, runs and serial.
tests=(0 2 15 16 100 101 102)
samples=()
if [ "${1:-}" = --short ]; then
  short=1
  shift
  count=100000
  tests=(100)
  samples=(-p 10)
else
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
  cmake --build "$build" --target ruftaslot-fair-draws
fi
tool=$build/tools/ruftaslot-fair-draws
seed=${3:-20261213}
status=0
"$tool" --draws "${1:-$count}" --pulls "${2:-$count}" --seed "$seed" || status=1
if command -v dieharder >/dev/null; then
  for test in "${tests[@]}"; do
    verdict=$("$tool" --raw --seed "$seed" | dieharder -g 200 -d "$test" "${samples[@]}" |
      grep -E 'PASSED|WEAK|FAILED' || true)
    echo "$verdict"
    [ -n "$verdict" ] || [ $short -eq 0 ] || { echo "fair_draws.sh: dieharder gave no verdict" >&2; exit 1; }
  done
else
  echo "dieharder is not installed: apt-get install dieharder for the raw-stream tests"
  [ $short -eq 0 ] || exit 1
fi
exit $status
