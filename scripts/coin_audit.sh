#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a long run through the machine window's handlers and audits every coin
# after every event; prints the length and the largest difference found (goal 0).
# Usage: scripts/coin_audit.sh [pulls, default 1000000] [seed, default 1]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RUFTASLOT_BUILD:-$root/build}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target test_coin_audit
RUFTASLOT_AUDIT_PULLS=${1:-1000000} RUFTASLOT_AUDIT_SEED=${2:-1} \
  "$build/tests/test_coin_audit" --gtest_brief=1
