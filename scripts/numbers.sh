#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's section "The machine's numbers" again: the par sheet of every
# bet from a fixed seed, the exact return of a natural draw, and the picture
# docs/numbers.svg. Usage: scripts/numbers.sh [build-dir] (default: build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ -x "$build/tools/ruftaslot-sim" ] || "$root/scripts/setup.sh" "$build"
sim=$build/tools/ruftaslot-sim
seed=2026
pulls=10000000
mkdir -p "$root/docs"

section=$(mktemp)
trap 'rm -f "$section"' EXIT
{
  echo "<!-- numbers: made by scripts/numbers.sh; do not edit by hand -->"
  echo "Every figure comes from the engine the game runs, through \`ruftaslot-sim\`."
  echo "A return above 100% means the machine pays out more than it takes in."
  echo
  echo "**Exact return of a natural draw** (\`ruftaslot-sim enumerate --bet 1-9\`): every"
  echo "arrangement of the reels, before and after the limit that draws again any arrangement"
  echo "paying more than 30 coins (bets 1 to 3) or 90 coins (bets 4 to 9)."
  echo
  echo "| Bet | Before the limit | | After the limit | |"
  echo "|---|---|---|---|---|"
  "$sim" enumerate --bet 1-9 | awk '/^Bet / { bet = $2; sub(":", "", bet) }
    /^Return / { printf "| %s | %s | %s | %s | %s |\n", bet, $2, $3, $4, $5 }'
  echo
  echo "**Par sheet** (\`ruftaslot-sim run --bet 1-9 --pulls $pulls --seed $seed\`), holds never used:"
  echo
  echo '```'
  "$sim" run --bet 1-9 --pulls "$pulls" --seed "$seed" --plot "$root/docs/numbers.svg"
  echo '```'
  echo
  echo "![Wins by size and the return as pulls accumulate](docs/numbers.svg)"
  echo "<!-- numbers: end -->"
} >"$section"

# Replace the section between its markers, or add it at the end.
readme=$root/README.md
if grep -q '^<!-- numbers: made by' "$readme"; then
  awk -v file="$section" '
    /^<!-- numbers: made by/ { while ((getline line < file) > 0) print line; skip = 1; next }
    /^<!-- numbers: end -->/ { skip = 0; next }
    !skip' "$readme" >"$readme.new"
else
  { cat "$readme"; echo; echo "## The machine's numbers"; echo; cat "$section"; } >"$readme.new"
fi
mv "$readme.new" "$readme"
echo "README.md and docs/numbers.svg are up to date."
