#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's arguments and its start without a display: --help and --version answer
# and exit 0 without starting Qt, anything else is refused with the usage (status 2),
# and with no display it says in one line that it needs a graphical desktop (status 1)
# rather than letting Qt abort.
# Usage: program_start_test.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/runtime"
failed=0
fail() {
  echo "FAIL ($case): $*"
  echo "  stdout: $(head -c 400 "$tmp/out")"
  echo "  stderr: $(head -c 400 "$tmp/err")"
  failed=1
}

# run CASE [VARIABLE=VALUE...] -- ARGS...: the program with no display unless given one;
# a program still running after 5 s is ended (status 124).
run() {
  case=$1
  shift
  local vars=()
  while [ "$1" != -- ]; do
    vars+=("$1")
    shift
  done
  shift
  env -i PATH=/usr/bin:/bin HOME="$tmp" XDG_RUNTIME_DIR="$tmp/runtime" "${vars[@]}" \
    timeout 5 "$program" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
  status=$?
}

expect() {  # status stdout-lines stderr-lines
  [ "$status" -eq "$1" ] || fail "status $status, not $1"
  [ "$(grep -c '' "$tmp/out")" -eq "$2" ] || fail "$(grep -c '' "$tmp/out") lines on stdout, not $2"
  [ "$(grep -c '' "$tmp/err")" -eq "$3" ] || fail "$(grep -c '' "$tmp/err") lines on stderr, not $3"
}

# With the offscreen platform a started game would keep running: these answer at once.
for platform in "" offscreen; do
  run "--help, QT_QPA_PLATFORM=$platform" QT_QPA_PLATFORM=$platform -- --help
  expect 0 "$(grep -c '' "$tmp/out")" 0
  grep -q '^Usage: ruftaslot' "$tmp/out" || fail "no usage"
  grep -q -- '--version' "$tmp/out" || fail "--version not described"
  run "--version, QT_QPA_PLATFORM=$platform" QT_QPA_PLATFORM=$platform -- --version
  expect 0 1 0
  [ "$(cat "$tmp/out")" = "ruftaslot $version" ] || fail "version line '$(cat "$tmp/out")'"
done

for args in "--bogus" "-h" "extra" "--help extra" "--version --help" "-- --help"; do
  # shellcheck disable=SC2086
  run "arguments $args" QT_QPA_PLATFORM=offscreen -- $args
  expect 2 0 1
  grep -q 'Usage: ruftaslot' "$tmp/err" || fail "no usage on stderr"
done

# No display: nothing set, or a platform that needs one that is not there.
for platform in "" xcb wayland "wayland;xcb"; do
  run "no display, QT_QPA_PLATFORM=$platform" QT_QPA_PLATFORM=$platform --
  expect 1 0 1
  grep -q 'needs a graphical desktop' "$tmp/err" || fail "does not say it needs a desktop"
done

# A display-less platform the user chose is respected: the game starts and keeps
# running (from a copy of its folder, which no other run holds).
cp -r "$(dirname "$program")" "$tmp/game"
rm -f "$tmp/game"/*.rft "$tmp/game"/*.rfm
program=$tmp/game/ruftaslot
run "offscreen" QT_QPA_PLATFORM=offscreen --
[ "$status" -eq 124 ] || fail "status $status"
grep -q 'graphical desktop' "$tmp/err" && fail "refused the offscreen platform"

exit $failed
