#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that a faster simulator still answers exactly as an earlier one: `run
# --json` for every bet over several seeds and both hold rules, `enumerate` in
# full, and `batch` over 30,000 mixed requests (bench/batch_requests.py).
# Usage: bench/same_answers.sh OLD_SIM NEW_SIM; exits 1 naming what differs.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=$1
new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

input=/dev/null
same() {  # label command-args...: both programs, byte for byte, reading $input
  local label=$1
  shift
  "$old" "$@" <"$input" >"$work/old" 2>&1
  echo "exit $?" >>"$work/old"
  "$new" "$@" <"$input" >"$work/new" 2>&1
  echo "exit $?" >>"$work/new"
  if cmp -s "$work/old" "$work/new"; then
    echo "same:    $label"
  else
    echo "DIFFERS: $label"
    diff "$work/old" "$work/new" | head -5
    status=1
  fi
}

for seed in 1 2 77; do
  for holds in never random; do
    same "run --json, bets 1-9, seed $seed, holds $holds" \
      run --bet 1-9 --pulls 2500000 --seed "$seed" --holds "$holds" --json
  done
done
same "run, text, bet 9" run --bet 9 --pulls 300000 --seed 5
same "enumerate --bet 1-9" enumerate --bet 1-9
same "enumerate --bet 1-9 --json" enumerate --bet 1-9 --json
input=$work/requests
python3 "$here/batch_requests.py" 30000 1 >"$input"
same "batch, 30000 requests" batch
exit $status
