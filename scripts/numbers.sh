#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the figures of docs/NUMBERS.md again, between its "numbers" markers: the par
# sheet of every bet from a fixed seed, the exact return of a natural draw, and the
# picture docs/numbers.svg. --short plays 10,000 pulls a bet into a copy of the page and
# a temporary picture, and fails unless the copy's section was found and replaced: the
# test command runs it so, to notice when the script stops reaching its section.
# Usage: scripts/numbers.sh [--short] [build-dir] (default: build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
short=0
if [ "${1:-}" = --short ]; then
  short=1
  shift
fi
build=${1:-$root/build}
[ -x "$build/tools/ruftaslot-sim" ] || [ $short -eq 1 ] || "$root/scripts/setup.sh" "$build"
sim=$build/tools/ruftaslot-sim
seed=2026
pulls=10000000
page=$root/docs/NUMBERS.md
picture=$root/docs/numbers.svg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $short -eq 1 ]; then
  pulls=10000
  cp "$page" "$work/NUMBERS.md"
  page=$work/NUMBERS.md
  picture=$work/numbers.svg
  grep -q '^<!-- numbers: made by' "$page" || { echo "numbers.sh: docs/NUMBERS.md has no numbers section" >&2; exit 1; }
fi
mkdir -p "$(dirname "$picture")"

section=$work/section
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
  "$sim" run --bet 1-9 --pulls "$pulls" --seed "$seed" --plot "$picture"
  echo '```'
  echo
  echo "![Wins by size and the return as pulls accumulate](numbers.svg)"
  echo "<!-- numbers: end -->"
} >"$section"

# Replace the section between its markers, or add it at the end.
if grep -q '^<!-- numbers: made by' "$page"; then
  awk -v file="$section" '
    /^<!-- numbers: made by/ { while ((getline line < file) > 0) print line; skip = 1; next }
    /^<!-- numbers: end -->/ { skip = 0; next }
    !skip' "$page" >"$page.new"
else
  { cat "$page"; echo; echo "## The figures"; echo; cat "$section"; } >"$page.new"
fi
mv "$page.new" "$page"
if [ $short -eq 1 ]; then
  [ -s "$picture" ] && grep -q "pulls $pulls --seed $seed" "$page" &&
    [ "$(grep -c '^<!-- numbers: end -->' "$page")" -eq 1 ] ||
    { echo "numbers.sh: the section or the picture was not made" >&2; exit 1; }
  echo "numbers.sh --short: the section of docs/NUMBERS.md and the picture made from $pulls pulls a bet"
  exit 0
fi
echo "docs/NUMBERS.md and docs/numbers.svg are up to date."
