#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every screenshot the metainfo names is one the repository keeps in docs/, and every
# screenshot in docs/ is named: a renamed or new picture cannot leave the store page stale.
# Usage: metainfo_screenshots_test.sh METAINFO DOCS_DIR
set -eu
named=$(sed -n 's|.*<image>.*/docs/\([^<]*\)</image>.*|\1|p' "$1" | sort)
kept=$(cd "$2" && ls *.png | sort)
if [ "$named" != "$kept" ]; then
  echo "metainfo names:"; echo "$named"
  echo "docs/ holds:"; echo "$kept"
  exit 1
fi
echo "$(echo "$named" | wc -l) screenshots named and present"
