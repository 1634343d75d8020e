#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs display_lost_test.py for a bet placed and for a spin, each under an Xvfb of its
# own that the test kills, in a private D-Bus session.
# Usage: display_lost_test.sh PROGRAM-FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
for tool in Xvfb dbus-run-session /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh"; exit 1; }
done
runtime=$(mktemp -d)
chmod 700 "$runtime"
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$runtime"' EXIT
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$runtime
for scenario in bet spin; do
  rm -f "$runtime/display"
  Xvfb -displayfd 5 -noreset -screen 0 1920x1080x24 -nolisten tcp 5>"$runtime/display" 2>/dev/null &
  xvfb=$!
  # The deadline only ends a hang; a loaded machine may take long to start Xvfb.
  deadline=$((SECONDS + 60))
  until [ -s "$runtime/display" ]; do
    [ $SECONDS -lt $deadline ] || { echo "FAIL: Xvfb gave no display number in 60 s"; exit 1; }
    sleep 0.05
  done
  DISPLAY=:$(cat "$runtime/display") dbus-run-session -- /usr/bin/python3 \
    "$here/display_lost_test.py" "$folder" "$scenario" "$xvfb" \
    2> >(grep -v -e 'fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' -e 'X11 connection' -e 'XIO' >&2)
  wait "$xvfb" 2>/dev/null || true
  xvfb=
done
