#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/play.sh installs and builds only what the game needs, then starts it; the
# set-up of the test command still takes everything. The package tools, cmake and the
# program are stand-ins that write down how they were called. The targets play.sh
# builds must exist in the real build and bring every file the program folder needs.
# Usage: play_test.sh SOURCE_DIR BUILD_DIR PROGRAM_FOLDER_FILE...
set -uo pipefail
source=$1
realBuild=$(cd "$2" && pwd)
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

mkdir -p "$tmp/root/scripts" "$tmp/bin"
cp "$source/scripts/play.sh" "$source/scripts/setup.sh" "$tmp/root/scripts/"
# Nothing installed, running as root.
cat >"$tmp/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$tmp/bin/id" <<'STUB'
#!/bin/sh
echo 0
STUB
cat >"$tmp/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$LOGS/apt"
STUB
# A build makes a program that says it started.
cat >"$tmp/bin/cmake" <<'STUB'
#!/bin/sh
echo "$*" >>"$LOGS/cmake"
if [ "$1" = --build ]; then
  mkdir -p "$2/RuftaSlot"
  printf '#!/bin/sh\necho started >>"$LOGS/program"\n' >"$2/RuftaSlot/ruftaslot"
  chmod +x "$2/RuftaSlot/ruftaslot"
fi
STUB
chmod +x "$tmp/bin"/*

run() {  # log-folder script args...
  local logs=$tmp/$1
  shift
  mkdir -p "$logs"
  LOGS=$logs PATH="$tmp/bin:/usr/bin:/bin" "$@" >"$logs/out" 2>&1 || fail "$* failed: $(cat "$logs/out")"
}

words() {  # file line-pattern: the words of the first matching line
  grep -m1 -E "$2" "$1" 2>/dev/null | tr ' ' '\n'
}

# The game.
run play "$tmp/root/scripts/play.sh"
installed=$(words "$tmp/play/apt" '^install')
for p in qt6-base-dev qt6-multimedia-dev libfluidsynth-dev abcmidi timgm6mb-soundfont; do
  grep -qx "$p" <<<"$installed" || fail "play.sh does not install $p"
done
for p in libgtest-dev libbenchmark-dev xvfb xdotool lintian clang-format pulseaudio dieharder; do
  grep -qx "$p" <<<"$installed" && fail "play.sh installs the test tool $p"
done
configure=$(words "$tmp/play/cmake" '^-S')
for option in -DRUFTASLOT_BENCH=OFF -DRUFTASLOT_TESTS=OFF; do
  grep -qx -- "$option" <<<"$configure" || fail "play.sh does not configure with $option"
done
targets=$(grep -m1 -E '^--build' "$tmp/play/cmake" | sed -n 's/.*--target //p' | tr ' ' '\n')
[ -n "$targets" ] || fail "play.sh builds every target"
grep -qx ruftaslot <<<"$targets" || fail "play.sh does not build the program"
[ "$(cat "$tmp/play/program" 2>/dev/null)" = started ] || fail "play.sh did not start the program"

# The test command's set-up.
run all "$tmp/root/scripts/setup.sh" "$tmp/root/build-all"
installed=$(words "$tmp/all/apt" '^install')
for p in qt6-base-dev libgtest-dev libbenchmark-dev xvfb lintian pulseaudio; do
  grep -qx "$p" <<<"$installed" || fail "setup.sh does not install $p"
done
grep -E '^--build' "$tmp/all/cmake" | grep -q -- --target && fail "setup.sh builds only some targets"
grep -E '^-S' "$tmp/all/cmake" | grep -q -- -DRUFTASLOT_TESTS=OFF && fail "setup.sh leaves the tests out"

# In the real build: every target exists, and together they depend on every file of
# the program folder (custom targets depend on their files through phony edges).
if [ -f "$realBuild/build.ninja" ] && [ -n "$targets" ]; then
  declare -A seen=()
  queue=()
  for target in $targets; do
    ninja -C "$realBuild" -t query "$target" >/dev/null 2>&1 || fail "no target $target in $realBuild"
    queue+=("$target")
  done
  while [ ${#queue[@]} -gt 0 ]; do
    node=${queue[0]}
    queue=("${queue[@]:1}")
    [ -n "${seen[$node]:-}" ] && continue
    seen[$node]=1
    query=$(ninja -C "$realBuild" -t query "$node" 2>/dev/null) || continue
    grep -q '^  input: phony$' <<<"$query" || continue
    while read -r input; do
      queue+=("$input")
    done < <(sed -n '/^  input:/,/^  outputs:/p' <<<"$query" | sed -n 's/^    \(|| \||\)\{0,1\} *//p')
  done
  for file in "$@"; do
    relative=${file#"$realBuild"/}
    [ -n "${seen[$relative]:-}" ] || fail "the targets of play.sh do not make $relative"
  done
fi
exit $failed
