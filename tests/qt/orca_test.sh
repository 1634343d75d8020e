#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A blind player's career, heard through the Orca screen reader itself: from the notice
# through the roster to the machine window; a loan with what is owed, a losing pull with
# its hold offer and the focus on the bet button, the status key, a winning pull taxed,
# the repeat key, a help topic read line by line, the best scores, the sound turned off,
# and the exit; all checked against what Orca speaks. Skips (77) where Orca is not installed.
# Usage: [ORCA_SCREEN=WxH] orca_test.sh SPOKEN_GAME PROGRAM_FOLDER
set -u
here=$(cd "$(dirname "$0")" && pwd)
# Absolute, since the run starts from another folder.
game=$(realpath "${1:?path to spoken_game}")
program=$(realpath "${2:?program folder}")
for tool in orca Xvfb openbox xdotool dbus-run-session pulseaudio; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/saves"
# The game on the X display Orca watches, whatever the tests around it use; a count-up
# of 100 coins takes five seconds, and an expect waits for up to 30.
"$here/orca_run.py" --out "$work/orca" --timeout 30 --env QT_QPA_PLATFORM=xcb \
  --screen "${ORCA_SCREEN:-1280x1024}" \
  expect:"Accept push button" \
  mark key:alt+a expect:"Registered players" \
  mark key:Down expect:"Bob" key:Tab expect:"Add New Player" absent:"Bob.rft" \
  mark key:shift+Tab expect:"Bob" key:Return expect:"MaxBET push button" \
  mark key:alt+b expect:"Would you like a loan?" \
  mark key:Return expect:"Enter the value zero" \
  key:2 key:0 mark key:Return expect:"Loan 20. You owe 20. Bank 20." \
  mark key:alt+b expect:"Bet 1. Bank 19." \
  mark key:Tab key:Tab expect:"PULL push button" \
  mark key:space expect:"No win. Bank 19. Hold offered." expect:"BET push button" \
  absent:"Payout table" \
  mark key:s expect:"Bank 19. Bet 0. You owe 20. Centre:" \
  mark key:space expect:"Bet 1. Bank 18." \
  mark key:alt+p expect:"Win 100. Bank 18. Four King on the centre line pays 100." \
  expect:"you can see TAX" \
  mark key:Return key:r expect:"Win 100. Bank 18." \
  mark key:alt+h key:h expect:"Contents" \
  mark key:Down expect:"Welcome to RuftaSlot" \
  mark key:Escape key:alt+g key:o expect:"Best scores" \
  mark key:Escape key:ctrl+m expect:"Sound off." \
  mark key:alt+g key:x expect:"Are you sure you wish to exit the game?" \
  key:Return \
  -- "$game" "$work/saves" "$program"
status=$?
if [ $status -ne 0 ]; then
  echo "What Orca said:"
  grep -a 'SPEECH OUTPUT' "$work/orca/orca.log" | tail -40
fi
exit $status
