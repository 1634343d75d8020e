#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a layer reaches above itself: the game's core (engine, wagering, files, session)
# includes anything but itself and the standard library, the layout tables include
# anything but the engine, the simulator includes a window's layout, or a file outside
# the windows and the Qt folders includes a Qt header.
set -u
root=${1:-.}
cd "$root" || exit 2
failed=0

core=$(grep -rnE '#include *[<"](Q[A-Za-z]|(forms|toolkit|sound|windows)/)' src/engine src/wagering src/files src/session 2>/dev/null || true)
if [ -n "$core" ]; then
  echo "The core includes the view, the sound or Qt:"
  echo "$core"
  failed=1
fi

tables=$(grep -rnE '#include *[<"](Q[A-Za-z]|(toolkit|sound|windows|wagering|files)/)' src/forms 2>/dev/null || true)
if [ -n "$tables" ]; then
  echo "The layout tables include more than the engine:"
  echo "$tables"
  failed=1
fi

sim=$(grep -rnE '#include *"(forms|toolkit|windows)/' tools 2>/dev/null || true)
if [ -n "$sim" ]; then
  echo "The simulator includes a window or the windowing layer:"
  echo "$sim"
  failed=1
fi

qt=$(grep -rlE '#include *<Q[A-Za-z]' src tools tests 2>/dev/null |
  grep -vE '^src/toolkit/qt/|^src/sound/qt/|^src/windows/|^tests/qt/|^tests/windows/|^tests/support/(game_fixture\.h|qt_test_main\.cpp)$' || true)
if [ -n "$qt" ]; then
  echo "Qt headers included outside the windows and the Qt folders:"
  echo "$qt"
  failed=1
fi

# The core's libraries link nothing but each other.
links=$(grep -hE -A1 'target_link_libraries\(ruftaslot_(engine|wagering|files|session)\b' \
  src/engine/CMakeLists.txt src/wagering/CMakeLists.txt src/files/CMakeLists.txt \
  src/session/CMakeLists.txt |
  grep -oE 'ruftaslot_[a-z_]+' | grep -vE '^ruftaslot_(engine|wagering|files|session|warnings)$' || true)
if [ -n "$links" ]; then
  echo "The core links a library above it:"
  echo "$links"
  failed=1
fi

[ $failed -eq 0 ] && echo "layering: the core stands alone, the tables are data, no Qt outside the windows and the Qt folders"
exit $failed
