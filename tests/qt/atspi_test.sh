#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs atspi_test.py and atspi_boxes_test.py against the program folder under a private Xvfb and a private
# D-Bus session, as a screen reader on a desktop would see the game.
# Usage: atspi_test.sh PROGRAM-FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
for tool in Xvfb dbus-run-session /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "missing python3-pyatspi: run scripts/setup.sh"; exit 1; }
runtime=$(mktemp -d)
chmod 700 "$runtime"
Xvfb -displayfd 5 -noreset -screen 0 1920x1080x24 -nolisten tcp 5>"$runtime/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$runtime"' EXIT
# The deadline only ends a hang; a loaded machine may take long to start Xvfb.
deadline=$((SECONDS + 60))
until [ -s "$runtime/display" ]; do
  [ $SECONDS -lt $deadline ] || { echo "FAIL: Xvfb gave no display number in 60 s"; exit 1; }
  sleep 0.05
done
export DISPLAY=:$(cat "$runtime/display") XDG_RUNTIME_DIR=$runtime
unset QT_QPA_PLATFORM
for test in atspi_test.py atspi_boxes_test.py; do
  dbus-run-session -- /usr/bin/python3 "$here/$test" "$folder" 2> >(grep -v -e 'fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' >&2)
done
