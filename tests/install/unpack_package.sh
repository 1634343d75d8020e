#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a built tree, checks its name and control fields,
# and unpacks it. Leaves OUT_DIR/ruftaslot_VERSION_ARCH.deb and OUT_DIR/root.
# Usage: unpack_package.sh BUILD_DIR OUT_DIR VERSION (the package's, revision included)
set -euo pipefail
build=$1
out=$2
version=$3
rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
deb=$out/ruftaslot_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  echo "no $deb; made:" "$out"/*.deb
  exit 1
fi

failed=0
field() {  # name pattern: the control field must match the extended pattern
  local value
  value=$(dpkg-deb -f "$deb" "$1")
  if ! grep -qE "$2" <<<"$value"; then
    echo "control field $1 is '$value', not /$2/"
    failed=1
  fi
}
field Package '^ruftaslot$'
field Version "^${version//./\\.}\$"
field Section '^games$'
field Maintainer 'RuftaSlot .*<[^@ ]+@[^@ ]+>'
# The sound font the tunes are played with, and the libraries dpkg-shlibdeps found.
field Depends 'timgm6mb-soundfont \| sf2-soundfont-gm'
field Depends 'libqt6widgets6 \(>= [0-9.]+\)'
field Depends 'libfluidsynth3 \(>= [0-9.]+\)'
field Depends 'libc6 \(>= [0-9.]+\)'

dpkg-deb -x "$deb" "$out/root"
exit $failed
