#!/usr/bin/env bash
# The simulator's run and enumerate commands: outputs, errors and exit statuses.
set -u
sim=$(realpath "$1")
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check() {  # name expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1))
  fi
}
status() { "$@" >/dev/null 2>&1; echo $?; }

"$sim" enumerate --bet 9 --json >"$work/e9.json"
check "enumerate prints the exact figures first" 1 \
  "$(grep -c '^{"bet":9,"arrangements":1865648,"limit":90,"before_limit":{"rtp":' "$work/e9.json")"
check "enumerate gives the return as a fraction" 1 "$(grep -c '"rtp_fraction":"346241/294576"' "$work/e9.json")"
check "enumerate has both halves" 1 "$(grep -c '"after_limit":{"rtp":[0-9.e-]*,"rtp_fraction":"[0-9]*/[0-9]*","hit_frequency":[0-9.e-]*,"hit_fraction":"[0-9]*/[0-9]*"' "$work/e9.json")"
check "enumerate prints a line per bet" 3 "$("$sim" enumerate --bet 1,4-5 --json | wc -l)"

# Two chunks, so the threads really share the work.
"$sim" run --bet 9 --pulls 1100000 --seed 3 --threads 1 --json >"$work/one.json" 2>"$work/one.err"
"$sim" run --bet 9 --pulls 1100000 --seed 3 --threads 2 --json >"$work/two.json" 2>"$work/two.err"
check "run is the same on one thread and two" "$(md5sum <"$work/one.json")" "$(md5sum <"$work/two.json")"
check "run prints one JSON object" 1 "$(wc -l <"$work/one.json")"
check "run names its seed and bets" 1 "$(grep -c '^{"seed":3,"pulls":1100000,"holds":"never","chunk_pulls":1048576,"bets":\[{"bet":9,' "$work/one.json")"
check "no progress bar off a terminal" "" "$(cat "$work/one.err" "$work/two.err")"

"$sim" run --bet 1-3 --pulls 20000 --seed 1 --holds random --plot "$work/par.svg" >"$work/text.txt"
check "text par sheet has a row per bet" 3 "$(grep -cE '^[1-3] +[0-9.]+%' "$work/text.txt")"
check "text par sheet explains the return" 1 "$(grep -c '^Where the return comes from:' "$work/text.txt")"
check "the picture is an SVG" 1 "$(grep -c '<svg' "$work/par.svg")"

check "bet 0 exits 2" 2 "$(status "$sim" run --bet 0 --pulls 10)"
check "a falling range exits 2" 2 "$(status "$sim" run --bet 3-1 --pulls 10)"
check "a bet named twice exits 2" 2 "$(status "$sim" enumerate --bet 1,1)"
check "no pulls exits 2" 2 "$(status "$sim" run --bet 1 --pulls 0)"
check "unknown hold policy exits 2" 2 "$(status "$sim" run --bet 1 --pulls 10 --holds sometimes)"
check "a picture of another kind exits 2" 2 "$(status "$sim" run --bet 1 --pulls 10 --plot x.pdf)"
check "json takes no value" 2 "$(status "$sim" enumerate --bet 1 --json yes)"
check "a picture that cannot be written exits 1" 1 "$(status "$sim" run --bet 1 --pulls 10 --plot "$work/no/such/dir/x.svg")"
"$sim" run --bet 1 --pulls 10 --json --plot "$work/no/such/dir/x.svg" >"$work/out" 2>"$work/err"
check "a picture that cannot be written leaves the par sheet alone on standard output" \
  "1 line, 0 pictures" "$(wc -l <"$work/out") line, $(grep -c '<svg' "$work/out") pictures"
check "a picture that cannot be written is named" \
  "ruftaslot-sim: cannot write the picture '$work/no/such/dir/x.svg': No such file or directory" \
  "$(grep ruftaslot-sim "$work/err")"
# The tool writes the picture itself: nothing in its name reaches gnuplot or a shell.
while IFS=$'\t' read -r name kind; do
  name=$(printf '%b' "$name")
  (cd "$work" && "$sim" run --bet 1 --pulls 10 --plot "$name" >/dev/null 2>&1)
  check "the picture '$name' runs nothing" "" "$(ls "$work" | grep -x pwned)"
  check "the picture '$name' is written under its name" "$kind" "$(head -c 5 "$work/$name" 2>&1 | tr -dc '[:print:]')"
  rm -f "$work/pwned" "$work/$name"
done <<'TABLE'
p\nsystem "touch pwned"\n.svg	<?xml
|touch pwned #.png	PNG
p'; system "touch pwned"; '.svg	<?xml
TABLE

if [ $failures -gt 0 ]; then echo "$failures failed"; exit 1; fi
echo "numbers contract: all checks passed"
