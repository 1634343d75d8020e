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
# An output folder that is missing or cannot be written is refused before any pull:
# a run of hours ends at once, having printed nothing.
touch "$work/plain"
mkdir "$work/ro"
while IFS='|' read -r name args message; do
  timeout 60 "$sim" $args >"$work/out" 2>"$work/err" </dev/null; code=$?
  check "$name is refused before the run" "ruftaslot-sim: $message|0 lines|status 2" \
    "$(cat "$work/err")|$(wc -l <"$work/out") lines|status $code"
done <<TABLE
a picture in a missing folder|run --bet 1 --pulls 1000000000000 --plot $work/no/such/x.svg|cannot write the picture '$work/no/such/x.svg': its folder '$work/no/such' does not exist
a picture under a file|run --bet 1 --pulls 1000000000000 --plot $work/plain/x.svg|cannot write the picture '$work/plain/x.svg': its folder '$work/plain' is not a folder
counts in a missing folder|run --bet 1 --pulls 1000000000000 --seed 1 --chunks 0-953674 --counts $work/no/c.json|cannot write the counts '$work/no/c.json': its folder '$work/no' does not exist
merge's picture in a missing folder|merge $work/none.json --plot $work/no/x.png|cannot write the picture '$work/no/x.png': its folder '$work/no' does not exist
TABLE
# A folder on a read-only file system, mounted in a namespace of our own.
if unshare -rm true 2>/dev/null; then
  readOnly=$(unshare -rm bash -c '
    mount -t tmpfs -o ro tmpfs "$2" || exit 0
    timeout 60 "$1" run --bet 1 --pulls 1000000000000 --plot "$2/x.svg" 2>&1 >/dev/null </dev/null
    echo "|status $?"' _ "$sim" "$work/ro" 2>&1)
  [ -n "$readOnly" ] && check "a picture in a read-only folder is refused before the run" \
    "ruftaslot-sim: cannot write the picture '$work/ro/x.svg': its folder '$work/ro' cannot be written: Read-only file system
|status 2" "$readOnly"
fi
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
# merge refuses counts that cannot be right, naming the file, before it prints anything.
# Edited counts are given a digest that checks, as anyone can compute one: what they
# say must still be refused.
edited() {  # python statements on d (the counts) and b (its bet 9): edited.json
  python3 -c '
import hashlib, json, sys
d = json.load(open(sys.argv[1]))
b = d["bets"][1]
exec(sys.argv[3])
d.pop("digest", None)
d["digest"] = "sha256:" + hashlib.sha256(json.dumps(d, separators=(",", ":")).encode()).hexdigest()
open(sys.argv[2], "w").write(json.dumps(d, separators=(",", ":")) + "\n")
' "$work/part-3-3.json" "$work/edited.json" "$1"
}
edited 'pass'
check "counts given their digest again merge as before" "$(md5sum <"$work/whole.txt")" \
  "$(cd "$work" && "$sim" merge part-0-0.json part-1-1.json part-2-2.json edited.json | md5sum)"
while IFS='|' read -r name edit message; do
  edited "$edit"
  check "merge refuses $name" "ruftaslot-sim: the counts 'edited.json': $message|status 2" \
    "$(cd "$work" && complaint "$sim" merge part-0-0.json part-1-1.json part-2-2.json edited.json)"
done <<'TABLE'
winning pulls above pulls|b['origins'][0][1] = b['origins'][0][0] + 1|bets[1] origins[0] has more winning pulls than pulls
a squared win of 2^63|b['origins'][0][3] = 2**63|bets[1] origins[0] has squared wins that its wins cannot give
pulls that add up only when wrapped|b['origins'][0][0] += 2**63; b['origins'][1][0] += 2**63|bets[1] origins do not add up to its pulls
a largest win no pull pays|b['largest_win'] = 100000|bets[1] largest_win 100000 is more than a pull at bet 9 pays (2475)
a largest win below its bins|b['largest_win'] = 6|bets[1] largest_win 6 is not in the highest of its bins that holds pulls
a class edited|b['classes'][12][0] += 1; b['classes'][12][1] += 600|bets[1] classes do not add up to the coins its origins won
a cycle more|b['cycles'][0] += 1|bets[1] cycles do not fit its pulls
a trace edited|b['trace'][0][1] = b['trace'][-1][1] + 1|bets[1] trace does not follow its pulls and wins
TABLE

# What is not the file run wrote: a digest that does not match or is missing, a key
# given twice, bytes after the counts, a NUL; anything but a regular file, unread.
sed 's/"holds_offered":/"holds_offered":1/' "$work/part-3-3.json" >"$work/changed.json"
sed 's/,"digest":"[^"]*"//' "$work/part-3-3.json" >"$work/undigested.json"
sed 's/"seed":5,/"seed":6,"seed":5,/' "$work/part-3-3.json" >"$work/twice.json"
{ cat "$work/part-3-3.json"; printf '\0junk'; } >"$work/nul.json"
nul=$(( $(wc -c <"$work/part-3-3.json") + 1 ))
mkfifo "$work/fifo.json"; mkdir "$work/folder.json"; ln -s part-3-3.json "$work/link.json"
while IFS='|' read -r name file message; do
  check "merge refuses $name" "ruftaslot-sim: $message|status 2" \
    "$(cd "$work" && complaint timeout 60 "$sim" merge part-0-0.json part-1-1.json part-2-2.json "$file" </dev/null)"
done <<TABLE
a digest that does not match|changed.json|the counts 'changed.json': their digest does not match: they were changed or damaged after run wrote them
no digest|undigested.json|the counts 'undigested.json': they carry no digest; run --counts writes one
a key given twice|twice.json|the counts 'twice.json': key "seed" is given twice
a NUL and junk after the counts|nul.json|the counts 'nul.json': byte $nul is a NUL, which JSON text never holds
a FIFO, without waiting on it|fifo.json|cannot read the counts 'fifo.json': it is a FIFO, not a regular file
a folder|folder.json|cannot read the counts 'folder.json': it is a directory
a device|/dev/zero|cannot read the counts '/dev/zero': it is a device or socket, not a regular file
a symbolic link|link.json|cannot read the counts 'link.json': it is a symbolic link, which merge does not follow
TABLE
{ cat "$work/part-3-3.json"; echo '{}'; } >"$work/junk.json"
check "merge refuses bytes after the counts" 1 \
  "$(cd "$work" && "$sim" merge part-0-0.json part-1-1.json part-2-2.json junk.json 2>&1 >/dev/null |
     grep -c "^ruftaslot-sim: the counts 'junk.json' are not JSON: .*expected end of input$")"
check "--chunks past the run exits 2" 2 "$(status "$sim" run --bet 1 --pulls 10 --seed 1 --chunks 0-1 --counts "$work/c.json")"
check "--chunks without --counts exits 2" 2 "$(status "$sim" run --bet 1 --pulls 10 --seed 1 --chunks 0-0)"

if [ $failures -gt 0 ]; then echo "$failures failed"; exit 1; fi
echo "numbers contract: all checks passed"
