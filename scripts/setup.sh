#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds.
# Usage: scripts/setup.sh [build-dir] [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev
  libfluidsynth-dev libsndfile1-dev libgtest-dev libbenchmark-dev nlohmann-json3-dev
  abcmidi timgm6mb-soundfont fonts-dejavu-core libpng-dev xvfb xauth xdotool imagemagick sox clang clang-format
  gnuplot-nox libgsl-dev dieharder pulseaudio pulseaudio-utils openbox x11-utils dbus-x11 at-spi2-core
  python3-pyatspi)
# Checks of the Debian package, its desktop entry, metadata and manual pages.
packages+=(desktop-file-utils appstream mandoc lintian strace)
# Load beside the tests, to show they do not depend on the machine's speed.
packages+=(stress)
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

cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build"
