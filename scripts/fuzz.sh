#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for the given seconds,
# one at a time, starting from its seed corpus; new inputs stay in the build
# folder. Prints the executions of each target; exits non-zero on any crash.
# Usage: scripts/fuzz.sh [seconds per target] [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build=${RUFTASLOT_FUZZ_BUILD:-$root/build-fuzz}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DRUFTASLOT_FUZZ=ON \
  -DRUFTASLOT_GUI=OFF -DRUFTASLOT_BENCH=OFF -DRUFTASLOT_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target ruftaslot_fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$t" ] && targets+=("$(basename "$t")")
  done
fi

failed=0
for name in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$name
  artifacts=$build/fuzz-artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  seeds=$root/tests/fuzz/corpus/$name
  log=$build/fuzz-artifacts/$name.log
  dirs=("$corpus")
  [ -d "$seeds" ] && dirs+=("$seeds")
  status=0
  "$build/tests/fuzz/$name" "${dirs[@]}" \
    -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=1024 \
    -artifact_prefix="$artifacts/" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    echo "$name: FAILED after ${runs:-?} executions (status $status); log $log, inputs in $artifacts"
    grep -m5 -E "ERROR|runtime error|SUMMARY" "$log" || true
    failed=1
  else
    echo "$name: ${runs:-?} executions in ${seconds}s, no crash"
  fi
done
exit $failed
