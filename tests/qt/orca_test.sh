#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A blind player's game, heard through the Orca screen reader itself: from the notice
# through the roster to the machine window, a bet and a pull that wins, checked
# against what Orca speaks. Skips (77) where Orca is not installed.
# Usage: orca_test.sh SPOKEN_GAME PROGRAM_FOLDER
set -u
here=$(cd "$(dirname "$0")" && pwd)
game=${1:?path to spoken_game}
program=${2:?program folder}
for tool in orca Xvfb openbox xdotool dbus-run-session pulseaudio; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/saves"
# The game on the X display Orca watches, whatever the tests around it use; a count-up
# of 100 coins takes five seconds, and an expect waits for up to 30.
"$here/orca_run.py" --out "$work/orca" --timeout 30 --env QT_QPA_PLATFORM=xcb \
  expect:"Accept push button" \
  mark key:alt+a expect:"Registered players" \
  mark key:Home expect:"Bob.rft" \
  mark key:Return expect:"MaxBET push button" \
  mark key:alt+b expect:"Bet 1. Bank 99." \
  mark key:alt+p expect:"Centre: King King King King. Win 100." \
  expect:"Counted. Bank 199." \
  -- "$game" "$work/saves" "$program"
status=$?
if [ $status -ne 0 ]; then
  echo "What Orca said:"
  grep -a 'SPEECH OUTPUT' "$work/orca/orca.log" | tail -40
fi
exit $status
