#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How the desktop sees the running game: under Xvfb its window's WM_CLASS is the one the
# desktop entry's StartupWMClass names (so docks group the window with the entry), and
# on a private PulseAudio server its audio stream carries the game's name (as the
# application's and the stream's own), icon and the role "game" for the volume mixer, a
# name or role the user set winning over ours.
# Skipped (77) without Xvfb, xdotool, xprop or PulseAudio.
# Usage: desktop_identity_test.sh PROGRAM DESKTOP_FILE APP_ID
set -uo pipefail
program=$1
entry=$2
appId=$3
for tool in Xvfb xdotool xprop pulseaudio pactl; do
  command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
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
failed=0
fail() {
  echo "FAIL ($case): $*"
  failed=1
}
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

# A copy of the program folder, so that no other run's lock or players are met.
cp -r "$(dirname "$program")" "$tmp/game"
rm -f "$tmp/game"/*.rft "$tmp/game"/*.rfm
mkdir -m 700 "$tmp/runtime" "$tmp/home"
export XDG_RUNTIME_DIR=$tmp/runtime HOME=$tmp/home
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM PULSE_SERVER
for variable in $(env | sed -n 's/^\(PULSE_PROP[^=]*\)=.*/\1/p'); do unset "$variable"; done

pulseaudio -n --daemonize=no --exit-idle-time=-1 -L "module-null-sink sink_name=null" \
  -L module-native-protocol-unix >/dev/null 2>&1 &
pids+=($!)
Xvfb -displayfd 5 -noreset -screen 0 1920x1080x24 -nolisten tcp 5>"$tmp/display" 2>/dev/null &
pids+=($!)
case=setup
poll 20 test -S "$XDG_RUNTIME_DIR/pulse/native" || { fail "PulseAudio did not start"; exit 1; }
poll 20 test -s "$tmp/display" || { fail "Xvfb did not start"; exit 1; }
display=:$(cat "$tmp/display")

# The stream's property KEY of the program PID.
streamProperty() {
  pactl list sink-inputs | awk -v pid="\"$1\"" -v key="$2" '
    /^Sink Input/ { if (found) exit; delete props }
    $1 ~ /=$/ || $2 == "=" { k = $1; sub(/ *=$/, "", k); v = $0; sub(/^[^=]*= /, "", v); props[k] = v
      if (k == "application.process.id" && v == pid) found = 1 }
    END { if (found && (key in props)) print props[key] }'
}
expectStream() {  # pid key value
  local got
  got=$(streamProperty "$1" "$2")
  [ "$got" = "\"$3\"" ] || fail "$2 is '$got', not \"$3\""
}
hasStream() {
  [ -n "$(streamProperty "$1" application.process.id)" ]
}

# start CASE VARIABLE=VALUE...: the game from its copied folder.
start() {
  case=$1
  shift
  env "$@" "$tmp/game/ruftaslot" >"$tmp/out" 2>&1 &
  game=$!
  pids+=($game)
}
stop() {
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
}

start "on X11" DISPLAY="$display"
visibleWindow() {
  window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
if poll 30 visibleWindow; then
  wmClass=$(DISPLAY=$display xprop -id "$window" WM_CLASS)
  startupClass=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ -n "$startupClass" ] || fail "the desktop entry has no StartupWMClass"
  # WM_CLASS(STRING) = "instance", "class": docks match the class.
  [[ $wmClass == *", \"$startupClass\"" ]] || fail "$wmClass does not match StartupWMClass=$startupClass"
else
  fail "no window shown: $(cat "$tmp/out")"
fi
if poll 30 hasStream "$game"; then
  expectStream "$game" application.name RuftaSlot
  expectStream "$game" media.name RuftaSlot
  expectStream "$game" application.icon_name "$appId"
  expectStream "$game" media.role game
else
  fail "no audio stream: $(pactl list short sink-inputs) $(cat "$tmp/out")"
fi
stop

start "the user's own properties" QT_QPA_PLATFORM=offscreen PULSE_PROP_application.name=Mine \
  PULSE_PROP_OVERRIDE_media.role=music PULSE_PROP_media.name=Tunes
if poll 30 hasStream "$game"; then
  expectStream "$game" application.name Mine
  expectStream "$game" media.name Tunes
  expectStream "$game" media.role music
  expectStream "$game" application.icon_name "$appId"
else
  fail "no audio stream: $(cat "$tmp/out")"
fi
stop

exit $failed
