#!/usr/bin/env bash
# Fails when a file outside the Qt folders includes a Qt header.
set -u
root=${1:-.}
cd "$root" || exit 2
hits=$(grep -rlE '#include *<Q[A-Za-z]' src tools tests 2>/dev/null |
  grep -vE '^src/toolkit/qt/|^src/sound/qt/|^tests/qt/' || true)
if [ -n "$hits" ]; then
  echo "Qt headers included outside the Qt folders:"
  echo "$hits"
  exit 1
fi
echo "layering: no Qt header outside the Qt folders"
