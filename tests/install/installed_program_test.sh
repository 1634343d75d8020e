#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the unpacked program under the offscreen platform as a user with a fresh
# home folder, and watches its file calls: it makes and enters its save folder in
# the user's data folder, reads its sounds from the unpacked share folder, is still
# running then, and writes nothing below the unpacked root.
# Usage: installed_program_test.sh ROOT
set -uo pipefail
root=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/runtime"
chmod 700 "$tmp/runtime"
failed=0

fail() {
  echo "FAIL ($case): $*"
  failed=1
}

# start CASE SAVE-FOLDER [VARIABLE=VALUE...]: the program from / with a new home, until
# it has entered SAVE-FOLDER and read its sounds; then it must still be running, and
# it is ended as a logout ends it. The deadline only ends a hang: a loaded machine
# may take long to load the sounds.
start() {
  case=$1
  local saves=$2
  shift 2
  rm -rf "$tmp/home" "$tmp/trace" "$tmp/pid"
  mkdir "$tmp/home"
  (cd / && exec env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" \
    QT_QPA_PLATFORM=offscreen "$@" \
    strace -f -qq -e trace=chdir,mkdir,openat -o "$tmp/trace" \
    sh -c 'echo $$ >"$0"; exec "$1"' "$tmp/pid" "$root/usr/games/ruftaslot" >"$tmp/out" 2>&1) &
  local tracer=$! deadline=$((SECONDS + 120))
  until startedUp "$saves" || ! kill -0 $tracer 2>/dev/null || [ $SECONDS -ge $deadline ]; do
    sleep 0.05
  done
  if kill -0 $tracer 2>/dev/null; then
    startedUp "$saves" || fail "not started up after 120 s"
    kill -TERM "$(cat "$tmp/pid")"
    wait $tracer
  else
    wait $tracer
    fail "the program ended with status $?"
    cat "$tmp/out"
  fi
}

# Whether the trace shows the save folder entered and every sound file opened.
startedUp() {  # save-folder
  local file
  grep -qF "chdir(\"$1\") = 0" "$tmp/trace" 2>/dev/null || return 1
  for file in reel.wav drop.wav sndone.dat; do
    grep -qF "\"$root/usr/share/ruftaslot/$file\"" "$tmp/trace" || return 1
  done
}

expectSaveFolder() {  # folder
  grep -qF "chdir(\"$1\") = 0" "$tmp/trace" || fail "did not enter $1"
  [ "$(stat -c %a "$1" 2>/dev/null)" = 700 ] || fail "$1 is not a folder for its owner alone"
}

expectAssetsFromRoot() {
  local file
  for file in reel.wav drop.wav sndone.dat; do
    # A call another thread interrupts shows its result on a later line.
    if ! grep -qF "openat(AT_FDCWD, \"$root/usr/share/ruftaslot/$file\", O_RDONLY" "$tmp/trace" ||
      grep -F "\"$root/usr/share/ruftaslot/$file\"" "$tmp/trace" | grep -q '= -1 '; then
      fail "did not read $file from $root/usr/share/ruftaslot"
    fi
  done
  if grep -E "(openat\(AT_FDCWD, \"$root[^\"]*\", [^)]*(O_WRONLY|O_RDWR|O_CREAT)|mkdir\(\"$root)" \
    "$tmp/trace"; then
    fail "wrote below the unpacked root"
  fi
}

start "XDG_DATA_HOME set" "$tmp/data/RuftaSlot" XDG_DATA_HOME="$tmp/data"
expectSaveFolder "$tmp/data/RuftaSlot"
expectAssetsFromRoot

start "XDG_DATA_HOME unset" "$tmp/home/.local/share/RuftaSlot"
expectSaveFolder "$tmp/home/.local/share/RuftaSlot"
expectAssetsFromRoot

exit $failed
