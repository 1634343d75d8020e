#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's arguments and its start without a display: --help and --version answer
# and exit 0 without starting Qt (1 when their answer cannot be written), anything else
# is refused with the usage (status 2), and with no display, or one named that does not
# answer, it says in one line that it needs a graphical desktop (status 1) rather than
# letting Qt abort; a display that answers starts the game. A standard error that
# nobody reads any more never ends the game.
# Usage: program_start_test.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
tmp=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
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

# An answer that cannot be written is a failure, said on standard error.
for option in --help --version; do
  env -i PATH=/usr/bin:/bin "$program" "$option" >/dev/full 2>"$tmp/err" </dev/null
  status=$?
  case="$option into a full device"
  : >"$tmp/out"
  expect 1 0 1
  grep -q 'No space left on device' "$tmp/err" || fail "does not say why"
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

# A display named that does not answer: an X display no server holds, a Wayland socket
# that is not there (with no X display to fall back on).
free=48
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do
  free=$((free + 1))
done
for display in "DISPLAY=:$free" "WAYLAND_DISPLAY=wayland-9" "DISPLAY=:$free WAYLAND_DISPLAY=wayland-9"; do
  # shellcheck disable=SC2086
  run "no answer from $display" $display --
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

# poll SECONDS COMMAND...: until the command succeeds.
poll() {
  local tries=$(($1 * 10))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.1
  done
}

# A display that answers starts the game, a dead Wayland socket beside it or not.
Xvfb -displayfd 5 -noreset -screen 0 1280x1024x24 -nolisten tcp 5>"$tmp/display" 2>/dev/null &
pids+=($!)
if poll 60 test -s "$tmp/display"; then
  display=:$(cat "$tmp/display")
  shown() {
    [ -n "$(DISPLAY=$display xdotool search --onlyvisible --pid "$game" 2>/dev/null)" ]
  }
  for extra in "" "WAYLAND_DISPLAY=wayland-9"; do
    case="X display $display $extra"
    # shellcheck disable=SC2086
    env -i PATH=/usr/bin:/bin HOME="$tmp" XDG_RUNTIME_DIR="$tmp/runtime" DISPLAY="$display" $extra \
      "$program" >"$tmp/out" 2>"$tmp/err" </dev/null &
    game=$!
    pids+=($game)
    poll 60 shown || fail "no window shown"
    kill "$game"
    wait "$game" 2>/dev/null
  done
else
  case=Xvfb
  fail "Xvfb did not start"
fi

# A standard error whose reader has gone (the pipe of `ruftaslot 2>&1 | true`): the
# warning of a missing audio module fails to be written and the game plays on, then
# ends by SIGTERM as it always does. strace shows the failed write.
mkfifo "$tmp/pipe"
exec 4<>"$tmp/pipe" 5>"$tmp/pipe"
exec 4<&-
rm -f "$tmp/game/ruftaslot-audio.so"
case="standard error broken"
env -i PATH=/usr/bin:/bin HOME="$tmp" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen \
  strace -f -qq -e trace=write -o "$tmp/trace" "$program" >/dev/null 2>&5 </dev/null &
tracer=$!
pids+=($tracer)
exec 5>&-
failedWrite() {
  grep -q 'write(2, .*= -1 EPIPE' "$tmp/trace" 2>/dev/null
}
if poll 60 failedWrite; then
  game=$(pgrep -P "$tracer")
  if grep -q 'killed by SIGPIPE' "$tmp/trace"; then
    fail "SIGPIPE ended the game"
  else
    kill -TERM "$game"
  fi
else
  fail "no write to standard error seen: $(tail -n 3 "$tmp/trace")"
  kill "$tracer"
fi
wait "$tracer"
status=$?
[ "$status" -eq 143 ] || fail "status $status, not 143 (SIGTERM)"

exit $failed
