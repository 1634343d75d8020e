#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU time of `ruftaslot-sim enumerate --bet 1-9`: the median of five runs (user
# plus system), and its instruction count by callgrind, which the machine's load
# does not move. Usage: bench/enumerate_cpu.sh [--short] [build-dir|program]...
# (default: build); several are measured one after another. Exits 1 when a count is
# missing. --short times one run: the test command runs it so, to notice when the
# script stops reaching the simulator or callgrind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
if [ "${1:-}" = --short ]; then
  shift
  runs=1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[[ $# -gt 0 ]] || set -- "$root/build"
for target in "$@"; do
  if [[ -f $target && -x $target ]]; then
    sim=$target
    cache=$(dirname "$target")/../CMakeCache.txt
  else
    sim=$target/tools/ruftaslot-sim
    cache=$target/CMakeCache.txt
  fi
  build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache" 2>/dev/null || true)
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%U %S' -o "$work/time" "$sim" enumerate --bet 1-9 >/dev/null
    awk '{ printf "%.2f\n", $1 + $2 }' "$work/time"
  done | sort -n >"$work/cpu"
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind" \
    "$sim" enumerate --bet 1-9 >/dev/null 2>"$work/log"
  count=$(sed -n 's/^summary: //p' "$work/callgrind")
  [[ $count =~ ^[0-9]+$ ]] || { echo "enumerate_cpu.sh: no instruction count for $sim" >&2; exit 1; }
  printf '%s (%s): enumerate --bet 1-9, %s s of CPU (median of %d; %s to %s), %s instructions\n' \
    "$sim" "${build_type:-build type not recorded beside it}" \
    "$(sed -n "$(((runs + 1) / 2))p" "$work/cpu")" "$runs" \
    "$(head -1 "$work/cpu")" "$(tail -1 "$work/cpu")" "$count"
done
