#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the simulator's speed: pulls a second on one core against the plain
# transcription of the pull (the ratio is the figure), enumerate for all nine
# bets, and a run of 100 million pulls at bet 9 on every core (wall time, peak
# memory). Wall clock swings with the machine's load; bench/instructions_per_pull.sh
# gives the steady figure. Usage: bench/measure_numbers.sh [--short] [build-dir] (default:
# build); RUFTASLOT_BENCH_REPETITIONS sets how many runs of each benchmark (default 9).
# Exits 1 when a rate is missing. --short runs each benchmark once, briefly, and the
# simulator's runs at a tenth of their length: the test command runs it so, to
# notice when the script stops reaching the benchmark or the simulator.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scale=1
minTime=0.2
if [ "${1:-}" = --short ]; then
  shift
  scale=10
  minTime=0.01
  RUFTASLOT_BENCH_REPETITIONS=1
fi
build=${1:-$root/build}
sim=$build/tools/ruftaslot-sim
bench=$build/bench/ruftaslot_pulls_bench
reps=${RUFTASLOT_BENCH_REPETITIONS:-9}
timed() {  # label command...: prints wall seconds, CPU seconds and peak memory
  local label=$1 out
  shift
  out=$( { /usr/bin/time -f '%e %U %S %M' "$@" >/dev/null; } 2>&1 | tail -1)
  awk -v label="$label" -v t="$out" 'BEGIN { split(t, f, " ");
    printf "%-40s wall %7.2f s  cpu %7.2f s  peak %7.1f MB\n", label, f[1], f[2] + f[3], f[4] / 1024 }'
}

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
echo "Build: $build (${build_type:-unknown build type}; the engine and the transcription alike)"
echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "Pulls a second on one core (Google Benchmark, CPU time; $reps runs of each, interleaved,"
echo "so that other work on the machine weighs on both alike; the median and the best run):"
"$bench" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
  --benchmark_min_time="$minTime" --benchmark_format=csv 2>/dev/null | awk -F, '
  /^"BM_[A-Za-z]*\/[0-9]*"/ { name = $1; gsub(/"/, "", name); rate[name, ++n[name]] = $(NF - 3) + 0 }
  function median(name,   i, j, t, m, v) {
    m = n[name]
    for (i = 1; i <= m; i++) v[i] = rate[name, i]
    for (i = 2; i <= m; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    best[name] = v[m]
    return m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
  }
  END {
    for (bet = 1; bet <= 9; bet += 8) {
      run = "BM_RunPulls/" bet; base = "BM_BaselinePulls/" bet
      mr = median(run); mb = median(base)
      if (!mr || !mb) {
        print "measure_numbers.sh: no rate for bet " bet > "/dev/stderr"
        exit 1
      }
      printf "  bet %d: run %12.0f pulls/s (best %12.0f), transcription %10.0f (best %10.0f)\n", bet, mr, best[run], mb, best[base]
      printf "         run / transcription: %.1f times as fast (best runs: %.1f)\n", mr / mb, best[run] / best[base]
    }
  }'
echo
timed "run, $((20 / scale)) million pulls, one thread" "$sim" run --bet 9 \
  --pulls $((20000000 / scale)) --seed 1 --threads 1
timed "enumerate --bet 1-9" "$sim" enumerate --bet 1-9
timed "run, $((100 / scale)) million pulls, bet 9, all cores" "$sim" run --bet 9 \
  --pulls $((100000000 / scale)) --seed 1
