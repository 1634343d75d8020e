#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what a fresh Debian 12 machine lacks, then configures and builds.
# Usage: scripts/setup.sh [--game] [build-dir] [extra cmake options...]
# --game: only what building and playing the game needs: no test tools, no tests or
# benchmarks, and of the targets only the program and its program folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=0
if [ "${1:-}" = --game ]; then
  game=1
  shift
fi
build=${1:-$root/build}
shift || true

# The game: compilers, Qt, its sound libraries, the tools that make its pictures and
# tunes, the sound font and a font to draw text with. libgsl-dev and libssl-dev (the
# digest of counts files) are for the simulator, which every configure includes.
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libfontconfig-dev libxcb1-dev qt6-multimedia-dev
  libfluidsynth-dev libsndfile1-dev nlohmann-json3-dev libgsl-dev libssl-dev
  abcmidi timgm6mb-soundfont fonts-dejavu-core)
# What the program folder holds beside the program: pictures, sounds and tunes, help.
targets=(ruftaslot ruftaslot_pictures ruftaslot_sounds ruftaslot_help)
options=(-DRUFTASLOT_TESTS=OFF -DRUFTASLOT_BENCH=OFF)
if [ $game -eq 0 ]; then
  # Tests, benchmarks, screenshots, sound measurements and the fairness checks.
  packages+=(libgtest-dev libbenchmark-dev libpng-dev xvfb xauth xdotool imagemagick sox clang
    clang-format gnuplot-nox dieharder pulseaudio pulseaudio-utils openbox x11-utils dbus-x11
    at-spi2-core python3-pyatspi)
  # A blind player's game is heard through the Orca screen reader and its speech server.
  packages+=(orca speech-dispatcher)
  # Checks of the Debian package, its desktop entry, metadata and manual pages.
  packages+=(desktop-file-utils appstream mandoc lintian strace)
  # Load beside the tests, to show they do not depend on the machine's speed.
  packages+=(stress)
  # Instruction counts, which the bench scripts' short runs in the tests take too.
  packages+=(valgrind)
  targets=()
  options=(-DRUFTASLOT_TESTS=ON -DRUFTASLOT_BENCH=ON)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run as root:"
    echo "  apt-get update && apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

cmake -S "$root" -B "$build" -G Ninja "${options[@]}" "$@"
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" --target "${targets[@]}"
else
  cmake --build "$build"
fi
