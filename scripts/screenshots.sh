#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the real program under Xvfb and the openbox window manager as a new player
# would, with the keyboard where a player can, and saves small screenshots into
# docs/: the greeting, the roster, the machine window, the loan question, a spin in
# motion, a win being counted, the payout table, the help window, the bankruptcy
# display, and the best scores with a player's bank over her sessions, at the scale of a
# 1920 x 1080 desktop (2) and of a 1366 x 768 one (1.5). The game runs from a copy of the program folder, so no save
# of yours is touched. Exits 1 naming the window a key sequence no longer reaches.
# --short goes only as far as the loan question and keeps its pictures in a temporary
# folder: the test command runs it so, to notice when the keys stop reaching the game.
# Usage: scripts/screenshots.sh [--short] [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
short=0
if [ "${1:-}" = --short ]; then
  short=1
  shift
fi
build=${1:-$root/build}
docs=$root/docs
work=$(mktemp -d)
[ $short -eq 0 ] || docs=$work/docs
game=
cleanup() {
  # Every process waited for before the folder goes: one still writing in it would make
  # the removal fail, and the script with it.
  for pid in "$game" "${openbox:-}" "${xvfb:-}"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT

cp -r "$build/RuftaSlot" "$work/RuftaSlot"
rm -f "$work"/RuftaSlot/*.rft "$work/RuftaSlot/Reel.rfm"
# A player who owes 250 coins and holds nothing: the next bet declares bankruptcy.
printf '\x00\x00\x00\x00\x28\x00\x00\x00\x0c\x00\x00\x00\xfa\x00\x00\x00\xff\xff\x00\x00' \
  > "$work/RuftaSlot/Bob.rft"

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A private X server of this size with openbox on it.
start_display() {
  rm -f "$work/display"
  Xvfb -displayfd 5 -noreset -screen 0 "$1x24" -nolisten tcp 5>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$work/display")
  openbox --sm-disable >/dev/null 2>&1 &
  openbox=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}
stop_display() {
  kill "$openbox" "$xvfb" 2>/dev/null || true
  wait "$openbox" "$xvfb" 2>/dev/null || true
  openbox=
  xvfb=
}
start_display 1920x1080

key() { xdotool key "$@"; sleep 0.3; }
# Waits for a window of the game named by the pattern; the end when it never shows.
reach() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "screenshots.sh: the window $1 was not reached" >&2
  exit 1
}
start_game() {
  "$work/RuftaSlot/ruftaslot" >/dev/null 2>&1 &
  game=$!
  reach '^RuftaSlot v1.02$'
  sleep 1
}
stop_game() { kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; game=; sleep 0.5; }
# The top-left corner of the machine window's menu bar and client area.
machine_origin() {
  local info
  info=$(xwininfo -id "$(xdotool search --onlyvisible --name '^RuftaSlot$' | head -n 1)")
  mx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  my=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
}
# A point of the machine window's client area given in twips: 2 pixels a game pixel,
# below a menu bar of 19.
machine_point() { echo "$((mx + 2 * ($1 / 15))) $((my + 2 * (19 + $2 / 15)))"; }
shot() { # name [geometry] [size]: the screen's top-left part, at half size unless told
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "${2:-1300x900+0+0}" +repage -resize "${3:-50%}" -colors 192 \
    "$docs/$1.png"
}
# Whether the winner counter shows anything: every bet empties it, and the
# count-up of a win writes a number or "TAX" into it.
counting() {
  read -r x y < <(machine_point 8475 1057)
  import -window root "$work/now.png"
  local red
  red=$(convert "$work/now.png" -crop 60x30+$((x - 30))+$((y - 15)) +repage txt:- | grep -ci '#C00000')
  [ "$red" -gt 20 ]
}

mkdir -p "$docs"
start_game
shot greeting
key space                                       # Accept, which gives the list the focus
key Tab                                         # Add New Player
key space
reach '^New player$'
xdotool type --delay 40 "Alice"
key Return
key shift+Tab                                   # back to the list
key Home                                        # Alice.rft
sleep 0.3
shot roster
key Tab Tab Tab                                 # Play
key space
reach '^RuftaSlot$'
sleep 1
machine_origin
shot machine

key alt+b                                       # BET: no money
reach '^No Money$'
sleep 0.2
shot loan
if [ $short -eq 1 ]; then
  echo "screenshots.sh --short: the greeting, the roster, the machine window and the loan question reached"
  exit 0
fi
key Return                                      # Yes, a loan
key ctrl+a
xdotool type "200"
key Return
key alt+m                                       # MaxBET
key alt+p                                       # PULL
sleep 0.15
shot spin
# Pull again until a win is counted: the loan office takes it as tax.
for pull in $(seq 12); do
  won=
  for _ in $(seq 25); do
    if counting; then
      shot countup
      won=1
      break
    fi
    sleep 0.2
  done
  [ -n "$won" ] && break
  key alt+m alt+p
done
sleep 5
key Return                                      # the tax message
read -r x y < <(machine_point 7800 4000)        # the small payout table
xdotool mousemove "$x" "$y"
sleep 0.8
shot payout
key Escape                                      # Done
xdotool mousemove 1900 1000
key alt+h a                                     # Help > About
sleep 1
shot help 1920x1080+0+0
key Escape
key alt+g x                                     # Game > eXit
key Return                                      # Yes
sleep 1

# Bob owes 250 coins and holds none: his first bet ends his game.
start_game
key space                                       # Accept
key End                                         # the last entry: Bob.rft
key Tab Tab Tab space                           # Play
reach '^RuftaSlot$'
sleep 1
key alt+b                                       # BET
sleep 0.8
shot bankrupt-sliding
sleep 2.5
shot bankrupt
key Return
sleep 1
stop_game

# Carol's sessions and the machine's best scores, as the game writes them.
python3 - "$work/RuftaSlot" <<'PY'
import struct, sys
folder = sys.argv[1]
day = 1765000000
scores = [("CAROL", 1480), ("ALICE", 930), ("BOB", 612), ("DEV", 240), ("CAROL", 205)]
with open(folder + "/Scores.rfs", "wb") as f:
    f.write(b"RFSC" + struct.pack("<HH", 1, len(scores)))
    for i, (name, score) in enumerate(scores):
        f.write(name.ljust(15).encode() + struct.pack("<iq", score, day + 86400 * i))
banks = [200, 340, 180, 0, 120, 410, 640, 520, 900, 1480, 1210, 1370]
with open(folder + "/Carol.rfh", "wb") as f:
    f.write(b"RFHI" + struct.pack("<HH", 1, len(banks)))
    for i, bank in enumerate(banks):
        f.write(struct.pack("<qiiiiB", day + 86400 * i, bank, 200 if i < 3 else 0, 40 * (i + 1),
                            30 * (i + 1), 1 if bank == 0 else 0))
with open(folder + "/Carol.rft", "wb") as f:
    f.write(struct.pack("<iiiiHH", 1370, 480, 360, 0, 0, 0))
PY
scores_shot() { # name geometry size: Carol plays, then the best scores from the Game menu
  start_game
  key space                                     # Accept
  key End                                       # the last entry: Carol.rft
  key Tab Tab Tab space                         # Play
  reach '^RuftaSlot$'
  sleep 1
  key alt+g o                                   # Game > Best Scores
  reach '^Best Scores$'
  sleep 1
  shot "$1" "$2" "$3"
  key Escape
  key alt+g x Return                            # Game > eXit, Yes
  sleep 1
  stop_game
}
scores_shot scores 1300x900+0+0 50%
stop_display
start_display 1366x768
scores_shot scores-1.5x 1000x700+0+0 67%
echo "screenshots written to $docs"
