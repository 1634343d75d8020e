#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a long run through the machine window's handlers and audits every coin
# after every event; prints the length and the largest difference found (goal 0).
# --short audits 2,000 pulls of the build as it stands: the test command runs it so,
# to notice when the script stops reaching the audit.
# Usage: scripts/coin_audit.sh [--short] [pulls, default 1000000] [seed, default 1]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RUFTASLOT_BUILD:-$root/build}
pulls=1000000
if [ "${1:-}" = --short ]; then
  shift
  pulls=2000
else
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
  cmake --build "$build" --target test_coin_audit
fi
status=0
out=$(RUFTASLOT_AUDIT_PULLS=${1:-$pulls} RUFTASLOT_AUDIT_SEED=${2:-1} \
  "$build/tests/test_coin_audit" --gtest_brief=1) || status=$?
printf '%s\n' "$out"
grep -q '^coin audit: ' <<<"$out" || { echo "coin_audit.sh: the audit did not run" >&2; exit 1; }
exit $status
