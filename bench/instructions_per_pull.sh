#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions a pull of `ruftaslot-sim run` on one thread, counted by callgrind:
# runs of 100,000 and 300,000 pulls, and the difference of their totals over
# 200,000, so that start-up cancels out. Exact whatever else the machine runs.
# Then the five functions of the longer run at bet 9 that cost most.
# Usage: bench/instructions_per_pull.sh [build-dir|program]... (default: build; a
# Release build gives the headline figures; several are measured one after
# another, e.g. an earlier program beside today's). RUFTASLOT_BENCH_BETS sets the
# bets (default "1 9"). Exits 1 when a count is missing. --short counts runs of 1,000
# and 3,000 pulls at bet 9: the test command runs it so, to notice when the script
# stops reaching the simulator or callgrind.
# Usage: bench/instructions_per_pull.sh [--short] [build-dir|program]...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bets=${RUFTASLOT_BENCH_BETS:-1 9}
short=100000
long=300000
if [ "${1:-}" = --short ]; then
  shift
  bets=9
  short=1000
  long=3000
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

total() {  # bet pulls: the run's instruction total; leaves its profile in $work
  local out=$work/callgrind.$1.$2
  valgrind --tool=callgrind --callgrind-out-file="$out" \
    "$sim" run --bet "$1" --pulls "$2" --seed 1 --threads 1 >/dev/null 2>"$work/log"
  local count
  count=$(sed -n 's/^summary: //p' "$out")
  [[ $count =~ ^[0-9]+$ ]] || { echo "instructions_per_pull.sh: no count for $2 pulls" >&2; exit 1; }
  echo "$count"
}

measure() {  # build-dir or program
  local build=$1 build_type
  if [[ -f $build && -x $build ]]; then
    sim=$build
    build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$(dirname "$build")/../CMakeCache.txt" 2>/dev/null || true)
  else
    sim=$build/tools/ruftaslot-sim
    build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
  fi
  echo "Program: $sim (${build_type:-build type not recorded beside it})"
  for bet in $bets; do
    a=$(total "$bet" "$short") || exit 1
    b=$(total "$bet" "$long") || exit 1
    awk -v bet="$bet" -v a="$a" -v b="$b" -v n=$((long - short)) 'BEGIN {
      printf "bet %d: %.1f instructions a pull (%d at %d pulls, %d at %d)\n", bet, (b - a) / n, a, '"$short"', b, '"$long"' }'
  done

  last=${bets##* }
  echo
  echo "Top five functions by their own instructions, bet $last, $long pulls:"
  # With debug information a function's lines come once per source file it
  # inlines: add them up by name.
  callgrind_annotate --auto=no "$work/callgrind.$last.$long" 2>/dev/null |
    awk '/PROGRAM TOTALS/ { total = $1; gsub(",", "", total) }
      /file:function/ { on = 1; next }
      on && /^ *[0-9]/ {
        cost = $1; gsub(",", "", cost)
        name = $0
        sub(/^[^)]*\) +/, "", name)
        sub(/^[^:]*:/, "", name)
        sub(/ \[.*$/, "", name)
        sub(/\(.*$/, "", name)
        sum[name] += cost }
      END { for (name in sum) printf "%12.2f%% %s\n", 100 * sum[name] / total, name }' |
    sort -rn | head -5
}

[[ $# -gt 0 ]] || set -- "$root/build"
for target in "$@"; do
  measure "$target"
  echo
done
