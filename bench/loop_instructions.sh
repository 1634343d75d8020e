#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions a pull in the two loops of ruftaslot_pulls_bench, counted by
# callgrind: the engine's pull as `run` plays it (PullCore::atOnce, which the
# run's loop calls with the bet placed; the tally left out) and the plain
# transcription's (baseline::pull). Their ratio compares
# code, since both sides are built alike. Needs debug information to tell the
# calls apart: a RelWithDebInfo build, or Release with -DCMAKE_CXX_FLAGS=-g.
# Exits 1 when either loop is not found. --short counts bet 9 alone, 4,096 pulls an
# iteration: the test command runs it so, to notice when the script stops reaching the
# two loops.
# Usage: bench/loop_instructions.sh [--short] [build-dir] (default: build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bets="1 9"
if [ "${1:-}" = --short ]; then
  shift
  bets=9
  export RUFTASLOT_BENCH_LOOP_PULLS=4096
fi
build=${1:-$root/build}
bench=$build/bench/ruftaslot_pulls_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
echo "Build: $build (${build_type:-unknown build type})"
for bet in $bets; do
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$bet" \
    "$bench" --benchmark_filter="/$bet\$" --benchmark_min_time=0.01 >/dev/null 2>"$work/log"
  callgrind_annotate --inclusive=yes --tree=caller "$work/callgrind.$bet" 2>/dev/null |
    awk -v bet="$bet" '
      /=> .*(PullCore::atOnce\(std::array<bool, 4ul> const&\)|baseline::pull\(ruftaslot::baseline::Machine&, ruftaslot::engine::Draws&\)) \([0-9,]+x\)/ {
        cost = $1; gsub(",", "", cost)
        match($0, /\([0-9,]+x\)/); calls = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", calls)
        side = $0 ~ /PullCore/ ? "engine" : "transcription"
        per[side] = cost / calls }
      END {
        if (!per["engine"] || !per["transcription"]) {
          print "loop_instructions.sh: bet " bet ": a loop was not found (no debug information?)" > "/dev/stderr"
          exit 1
        }
        printf "bet %d: engine %.1f instructions a pull, transcription %.1f: %.1f times as many\n",
          bet, per["engine"], per["transcription"], per["transcription"] / per["engine"] }'
done
