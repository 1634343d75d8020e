#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
complaint() {  # command...: what it said on standard error, then its status
  local said; said=$("$@" 2>&1 >/dev/null); echo "$said|status $?"
}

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

# --threads: never more than the hardware threads, and said so.
hardware=$(getconf _NPROCESSORS_ONLN)
if [ "$hardware" -lt 256 ]; then
  "$sim" run --bet 1 --pulls 10 --seed 1 --threads 256 --json >"$work/out" 2>"$work/err"
  check "--threads past the hardware is capped and said" \
    "ruftaslot-sim: --threads 256 is more than the $hardware hardware threads here; using $hardware|1 line" \
    "$(cat "$work/err")|$(wc -l <"$work/out") line"
fi

# Limits on virtual memory do not mix with the sanitizers' shadow memory.
sanitized=$(ldd "$sim" | grep -cE 'lib(a|t)san')
# A signal ends a long run at once, printing nothing half-written. A job of its own
# (set -m), so that SIGINT is not ignored as in a background job.
stopped() {  # signal [memory limit in KiB]: what a run of 10^12 pulls printed when stopped
  set -m
  ( [ -n "${2:-}" ] && ulimit -v "$2"
    exec "$sim" run --bet 9 --pulls 1000000000000 --seed 1 --threads 2 --json ) >"$work/stop.out" 2>"$work/stop.err" &
  local pid=$!
  set +m
  # Waits until the run plays (a thread of its own started, after its handlers were
  # put in place) or has ended.
  until [ ! -d /proc/$pid ] ||
        [ "$(sed -n 's/^State:\s*//p' /proc/$pid/status 2>/dev/null | cut -c1)" = Z ] ||
        [ "$(ls /proc/$pid/task 2>/dev/null | wc -l)" -ge 2 ]; do
    sleep 0.05
  done
  kill -s "$1" $pid 2>/dev/null
  wait $pid
  local code=$?
  echo "$(wc -c <"$work/stop.out") bytes|$(cat "$work/stop.err")|status $code"
}
check "SIGTERM ends a run" "0 bytes|ruftaslot-sim: stopped by SIGTERM|status 143" "$(stopped TERM)"
check "SIGINT ends a run" "0 bytes|ruftaslot-sim: stopped by SIGINT|status 130" "$(stopped INT)"
if [ "$sanitized" = 0 ]; then
  # 10^12 pulls in 100 MB: memory does not grow with the pull count.
  check "a run of 10^12 pulls plays in 100 MB" "0 bytes|ruftaslot-sim: stopped by SIGTERM|status 143" \
    "$(stopped TERM 100000)"
  # Too little memory to start a worker: said as such, with a status of its own.
  if (ulimit -v 12000; "$sim" evaluate --bet 1 0 0 0 0 >/dev/null 2>&1); then
    (ulimit -v 12000; "$sim" run --bet 9 --pulls 3000000 --seed 1 --threads 2 >/dev/null 2>"$work/err"); code=$?
    check "running out of memory exits 4" "out of memory|status 4" \
      "$(grep -o 'out of memory' "$work/err")|status $code"
  fi
fi

# The picture replaces the old one in one step, and is never written through a link or into a FIFO.
"$sim" run --bet 1 --pulls 10 --seed 1 --plot "$work/kept.svg" >/dev/null 2>&1
chmod 640 "$work/kept.svg"
"$sim" run --bet 1 --pulls 10 --seed 2 --plot "$work/kept.svg" >/dev/null 2>&1
check "a new picture keeps the old one's mode and leaves no temporary file" "640|0 temporary" \
  "$(stat -c %a "$work/kept.svg")|$(ls -A "$work" | grep -c '^kept\.svg\.~tmp') temporary"
mkfifo "$work/fifo.svg"; ln -s kept.svg "$work/link.svg"; ln -s nowhere.svg "$work/dangling.svg"
kept=$(md5sum <"$work/kept.svg")
for pair in "fifo.svg:a FIFO, not a regular file" "link.svg:a symbolic link, which is never written through" \
            "dangling.svg:a symbolic link, which is never written through"; do
  name=${pair%%:*}
  timeout 60 "$sim" run --bet 1 --pulls 10 --seed 1 --plot "$work/$name" >"$work/out" 2>"$work/err" </dev/null; code=$?
  check "--plot refuses $name before the run" \
    "ruftaslot-sim: cannot write the picture '$work/$name': it is ${pair#*:}|0 lines|status 2" \
    "$(cat "$work/err")|$(wc -l <"$work/out") lines|status $code"
done
check "the link's target is untouched" "$kept" "$(md5sum <"$work/kept.svg")"
check "no file is made through a dangling link" "" "$(ls "$work" | grep -x nowhere.svg)"
# A full file system: the old picture stays whole. A small tmpfs in a namespace of our own.
mkdir "$work/mnt"
if unshare -rm true 2>/dev/null; then
  full=$(unshare -rm bash -c '
    mount -t tmpfs -o size=48k tmpfs "$2" || exit 0
    echo old >"$2/p.svg"; head -c 36k /dev/zero >"$2/filler" 2>/dev/null
    "$1" run --bet 1 --pulls 10 --seed 1 --plot "$2/p.svg" >/dev/null 2>"$2/err"; code=$?
    echo "$(cat "$2/p.svg")|$(ls -A "$2" | paste -sd,)|$(grep -c "No space left on device" "$2/err")|status $code"
  ' _ "$sim" "$work/mnt" 2>&1)
  [ -n "$full" ] && check "a full file system leaves the old picture whole" "old|err,filler,p.svg|1|status 1" "$full"
fi

# Runs spread by a batch scheduler: four parts through xargs -P 2, merged, are the one run.
printf '%s\n' 0-0 1-1 2-2 3-3 | (cd "$work" && xargs -P 2 -I RANGE "$sim" run --bet 2,9 --pulls 3200000 \
  --seed 5 --holds random --threads 1 --chunks RANGE --counts part-RANGE.json)
"$sim" run --bet 2,9 --pulls 3200000 --seed 5 --holds random --json >"$work/whole.json"
"$sim" merge "$work"/part-*.json --json >"$work/merged.json"
check "merge --json prints the whole run's sheet" "$(md5sum <"$work/whole.json")" "$(md5sum <"$work/merged.json")"
"$sim" run --bet 2,9 --pulls 3200000 --seed 5 --holds random >"$work/whole.txt"
check "merge prints the whole run's text" "$(md5sum <"$work/whole.txt")" \
  "$("$sim" merge "$work"/part-3-3.json "$work"/part-0-0.json "$work"/part-2-2.json "$work"/part-1-1.json | md5sum)"
"$sim" run --bet 2,9 --pulls 3200001 --seed 5 --holds random --chunks 3-3 --counts "$work/other-pulls.json"
"$sim" run --bet 2,9 --pulls 3200000 --seed 6 --holds never --chunks 3-3 --counts "$work/other-seed.json" 2>/dev/null
while IFS='|' read -r name files message; do
  check "merge refuses $name" "ruftaslot-sim: $message|status 2" \
    "$(cd "$work" && complaint "$sim" merge $files)"
done <<'TABLE'
a missing chunk|part-0-0.json part-1-1.json part-3-3.json|chunk 2 is in none of the counts
a chunk given twice|part-0-0.json part-1-1.json part-2-2.json part-2-2.json part-3-3.json|chunk 2 is in both 'part-2-2.json' and 'part-2-2.json'
another pull count|part-0-0.json part-1-1.json part-2-2.json other-pulls.json|'other-pulls.json' holds counts of pulls 3200001, 'part-0-0.json' of pulls 3200000
another seed|part-0-0.json other-seed.json|'other-seed.json' holds counts of seed 6, 'part-0-0.json' of seed 5
not counts|whole.json|the counts 'whole.json': these are not counts that run --counts writes
TABLE
check "--chunks past the run exits 2" 2 "$(status "$sim" run --bet 1 --pulls 10 --seed 1 --chunks 0-1 --counts "$work/c.json")"
check "--chunks without --counts exits 2" 2 "$(status "$sim" run --bet 1 --pulls 10 --seed 1 --chunks 0-0)"

if [ $failures -gt 0 ]; then echo "$failures failed"; exit 1; fi
echo "numbers contract: all checks passed"
