#!/usr/bin/env bash
# Starts the unpacked program under the offscreen platform as a user with a fresh
# home folder, and watches its file calls: it makes and enters its save folder in
# the user's data folder, reads its sounds from the unpacked share folder, keeps
# running, and writes nothing below the unpacked root.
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

# start CASE [VARIABLE=VALUE...]: eight seconds of the program from / with a new home
# (a machine busy with a parallel build may take four to load the sounds).
start() {
  case=$1
  shift
  rm -rf "$tmp/home"
  mkdir "$tmp/home"
  (cd / && env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" \
    QT_QPA_PLATFORM=offscreen "$@" \
    strace -f -qq -e trace=chdir,mkdir,openat -o "$tmp/trace" \
    timeout 8 "$root/usr/games/ruftaslot" >"$tmp/out" 2>&1)
  local status=$?
  # 124: still running when timeout ended it.
  [ $status -eq 124 ] || { fail "the program ended with status $status"; cat "$tmp/out"; }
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

start "XDG_DATA_HOME set" XDG_DATA_HOME="$tmp/data"
expectSaveFolder "$tmp/data/RuftaSlot"
expectAssetsFromRoot

start "XDG_DATA_HOME unset"
expectSaveFolder "$tmp/home/.local/share/RuftaSlot"
expectAssetsFromRoot

exit $failed
