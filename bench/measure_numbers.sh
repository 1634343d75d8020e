#!/usr/bin/env bash
# Measures the simulator's speed: pulls a second on one core against the plain
# transcription of the pull (the ratio is the figure), enumerate for all nine
# bets, and a run of 100 million pulls at bet 9 on every core (wall time, peak
# memory). Usage: bench/measure_numbers.sh [build-dir] (default: build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
sim=$build/tools/ruftaslot-sim
bench=$build/bench/ruftaslot_pulls_bench
timed() {  # label command...: prints wall seconds, CPU seconds and peak memory
  local label=$1 out
  shift
  out=$( { /usr/bin/time -f '%e %U %S %M' "$@" >/dev/null; } 2>&1 | tail -1)
  awk -v label="$label" -v t="$out" 'BEGIN { split(t, f, " ");
    printf "%-40s wall %7.2f s  cpu %7.2f s  peak %7.1f MB\n", label, f[1], f[2] + f[3], f[4] / 1024 }'
}

echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "Pulls a second on one core (Google Benchmark, CPU time):"
"$bench" --benchmark_format=csv 2>/dev/null | awk -F, '
  /^"BM_/ { name = $1; gsub(/"/, "", name); rate[name] = $(NF - 3) + 0;
            printf "  %-22s %12.0f pulls/s\n", name, rate[name] }
  END { for (bet = 1; bet <= 9; bet += 8)
          printf "  engine / transcription at bet %d: %.1f times as fast\n", bet,
                 rate["BM_RunPulls/" bet] / rate["BM_BaselinePulls/" bet] }'
echo
timed "run, 20 million pulls, one thread" "$sim" run --bet 9 --pulls 20000000 --seed 1 --threads 1
timed "enumerate --bet 1-9" "$sim" enumerate --bet 1-9
timed "run, 100 million pulls, bet 9, all cores" "$sim" run --bet 9 --pulls 100000000 --seed 1
