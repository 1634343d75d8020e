#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the license's SPDX line at the top of every tracked source file that lacks one:
# the first line, or the second after a "#!" line or an XML declaration, in the file's
# own comment syntax. Running it again changes nothing.
# Usage: scripts/spdx.sh [--check]   (--check lists the files without one and fails)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
check=0
[ "${1:-}" = --check ] && check=1

project=GPL-3.0-or-later
metadata=CC0-1.0

# The comment that carries the line in FILE, and whether it goes after the first line;
# nothing for a file that takes none (documents, pictures, data, the Debian package's
# own copyright and changelog).
style() {
  case $1 in
    *.metainfo.xml) echo "after <!-- SPDX-License-Identifier: $metadata -->" ;;
    *.cpp | *.h) echo "first // SPDX-License-Identifier: $project" ;;
    *.sh | *.py) echo "shebang # SPDX-License-Identifier: $project" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.cmake.in | *.desktop | \
      */lintian-overrides | tests/tsan_suppressions.txt)
      echo "first # SPDX-License-Identifier: $project" ;;
    *.abc) echo "first % SPDX-License-Identifier: $project" ;;
    *.[1-9]) echo "first .\\\" SPDX-License-Identifier: $project" ;;
    # The help source's first line is its format's name; ";" starts a comment.
    assets/help/*.txt) echo "after ; SPDX-License-Identifier: $project" ;;
  esac
}

missing=0
while IFS= read -r -d '' file; do
  how=$(style "$file")
  [ -n "$how" ] || continue
  head -n 3 "$file" | grep -q 'SPDX-License-Identifier:' && continue
  if [ $check -eq 1 ]; then
    echo "no SPDX line: $file"
    missing=1
    continue
  fi
  place=${how%% *}
  line=${how#* }
  if [ "$place" = shebang ]; then
    head -n 1 "$file" | grep -q '^#!' && place=after || place=first
  fi
  if [ "$place" = after ]; then
    { head -n 1 "$file"; printf '%s\n' "$line"; tail -n +2 "$file"; } >"$file.spdx"
  else
    { printf '%s\n' "$line"; cat "$file"; } >"$file.spdx"
  fi
  chmod --reference="$file" "$file.spdx"
  mv "$file.spdx" "$file"
done < <(git ls-files -z -- . ':!:.ci')
exit $missing
