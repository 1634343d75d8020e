#!/usr/bin/env bash
# Plays the real program under Xvfb as a new player would and saves small
# screenshots into docs/: the greeting, the roster, the machine window, a spin in
# motion, a win being counted, the payout table, the help window and the
# bankruptcy display. The game runs from a copy of the program folder, so no save
# of yours is touched.
# Usage: scripts/screenshots.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
docs=$root/docs
work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
cleanup() {
  pkill -f "$work/RuftaSlot/ruftaslot" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$build/RuftaSlot" "$work/RuftaSlot"
rm -f "$work"/RuftaSlot/*.rft "$work/RuftaSlot/Reel.rfm"
# A player who owes 250 coins and holds nothing: the next bet declares bankruptcy.
printf '\x00\x00\x00\x00\x28\x00\x00\x00\x0c\x00\x00\x00\xfa\x00\x00\x00\xff\xff\x00\x00' \
  > "$work/RuftaSlot/Bob.rft"

Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
sleep 1

start_game() {
  "$work/RuftaSlot/ruftaslot" >/dev/null 2>&1 &
  for _ in $(seq 50); do
    screen_id=$(xdotool search --name '^RuftaSlot$' 2>/dev/null | head -n 1 || true)
    [ -n "$screen_id" ] && break
    sleep 0.2
  done
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$screen_id")"
  ox=$X
  oy=$Y
}

# The point of a control's centre: the form's place and its control's place,
# in twips, at twice the screen's pixels; title bar, border and menu bar added.
point() { # form-left form-top menu control-left control-top control-width control-height
  local x=$(( ox + 2 * (($1 + $4 + $6 / 2) / 15 + 3) ))
  local y=$(( oy + 2 * (($2 + $5 + $7 / 2) / 15 + 21 + ($3 ? 19 : 0)) ))
  echo "$x $y"
}
click() { read -r x y < <(point "$@"); xdotool mousemove "$x" "$y" click 1; sleep 0.6; }
hover() { read -r x y < <(point "$@"); xdotool mousemove "$x" "$y"; sleep 0.8; }
greeting() { click 1140 1515 0 "$@"; }
roster() { click 1140 1515 0 $((900 + $1)) $((750 + $2)) "$3" "$4"; }
machine() { click -45 -45 1 "$@"; }
shot() { # name: the screen window at half size, in a small palette
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop 1280x960+"$ox"+"$oy" +repage -resize 50% -colors 192 \
    "$docs/$1.png"
}
# Whether the winner counter shows anything: every bet empties it, and the
# count-up of a win writes a number or "TAX" into it.
counting() {
  read -r x y < <(point -45 -45 1 7980 810 990 495)
  import -window root "$work/now.png"
  convert "$work/now.png" -crop 60x30+$((x - 30))+$((y - 15)) +repage txt:- | grep -qi '#C00000'
}

mkdir -p "$docs"
start_game
shot greeting
greeting 600 3360 1575 495                     # Accept
roster 2700 465 1755 405                        # Add New Player
xdotool type --delay 40 "Alice"
xdotool key Return
sleep 0.8
shot roster
roster 270 465 2085 150                         # the first entry: Alice.rft
roster 2715 1305 1755 1020                      # Play
sleep 1
shot machine

machine 2745 5595 1620 465                      # BET: the loan office
xdotool key y                                   # Yes
sleep 0.5
xdotool key ctrl+a
xdotool type "200"
xdotool key Return
sleep 0.5
machine 945 5595 1710 465                       # MaxBET
machine 4440 5595 1395 465                      # PULL
shot spin
for _ in $(seq 30); do
  if counting; then
    shot countup
    break
  fi
  sleep 0.2
done
sleep 4
xdotool key Return                              # the tax message, if the pull won
sleep 0.5
hover -45 -45 1 6630 3270 2355 1515             # the small payout table
shot payout
click 285 615 0 3930 5295 1365 495              # Done
pkill -f "$work/RuftaSlot/ruftaslot"
sleep 1

# Bob owes 250 coins and holds none: his first bet ends his game.
start_game
greeting 600 3360 1575 495                      # Accept
roster 270 720 2085 150                         # the second entry: Bob.rft
roster 2715 1305 1755 1020                      # Play
sleep 1
machine 2745 5595 1620 465                      # BET
sleep 1
shot bankrupt-sliding
sleep 2.5
shot bankrupt
xdotool key Return
sleep 1
echo "screenshots written to $docs"
