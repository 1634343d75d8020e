#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The simulator's command-line contract: outputs, errors and exit statuses.
set -u
sim=$1
failures=0
check() {  # name expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1))
  fi
}
status() { "$@" >/dev/null 2>&1; echo $?; }
said() {  # command...: what it printed on both streams, then its status
  local out; out=$("$@" 2>&1); local code=$?; echo "$out|status $code"
}
printed() {  # command...: what it printed on standard output, then its status
  local out; out=$("$@"); local code=$?; echo "$out|status $code"
}

check "evaluate worked example" \
  '{"win":810,"lamps":{"upper":true,"centre":true,"lower":true},"quota":[-1,0,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1],"stops":[17,17,17,4]}' \
  "$("$sim" evaluate --bet 9 17 17 17 4)"
check "evaluate negative stops" '{"win":0,"lamps":{"upper":false,"centre":false,"lower":false},"quota":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"stops":[-1000,-3,-3,1000]}' \
  "$("$sim" evaluate --bet 9 -1000 -3 -3 1000)"
check "choose replays draws" \
  '{"stops":[3,10,20,30],"cycle_bets":5,"cycle_paid":0,"quota":[1,1,1,2,3,4,2,1,1,1,1,2,1,1,1,1,1,1,1,1],"forced":null,"trials":1,"draws":15}' \
  "$(printf '%s\n' 0.33 0.19 0.09 0.272 0.53 0.8 0 0 0 0 0 0 0.9 0.9 0.9 | "$sim" choose --bet 1 --cycle-bets 5 --draws -)"
check "batch answers each line, errors included" \
  '{"win":100,"lamps":{"upper":false,"centre":true,"lower":false},"quota":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1,0,0,0,0],"stops":[10,10,10,26]}|{"error":"the draws ran out"}' \
  "$(printf '%s\n' '{"cmd":"evaluate","bet":1,"stops":[10,10,10,26]}' '{"cmd":"choose","bet":1,"cycle_bets":0,"draws":[0.5]}' | "$sim" batch | head -2 | paste -sd'|')"
check "batch survives garbage" 3 "$(printf '%s\n' 'nonsense' '{"cmd":"nope"}' '[1,2]' | "$sim" batch | grep -c '"error"')"
check "bad bet exits 2" 2 "$(status "$sim" evaluate --bet 10 0 0 0 0)"
check "bad stop exits 2" 2 "$(status "$sim" evaluate --bet 1 0 0 0 1001)"
check "unknown command exits 2" 2 "$(status "$sim" frobnicate)"
check "draw out of range exits 2" 2 "$(echo 1.0 | status "$sim" choose --bet 1 --cycle-bets 0 --draws -)"
check "draws running out exit 3" 3 "$(echo 0.5 | status "$sim" choose --bet 1 --cycle-bets 0 --draws -)"

check "pull with no bet does nothing" \
  '{"stops":[3,4,5,6],"win":0,"lamps":{"upper":false,"centre":false,"lower":false},"quota":[1,1,1,2,3,4,2,1,1,1,1,2,1,1,1,1,1,1,1,1],"cycle_bets":9,"cycle_paid":0,"forced":null,"spin_steps":0,"tops":[-39225,-38070,-36900,-35685],"holds_offered":false,"draws":0}' \
  "$("$sim" pull --bet 0 --cycle-bets 9 --stops 3,4,5,6 --draws /dev/null)"
check "pull with every reel held: one step, three braking draws, the offer draw" \
  '{"stops":[10,10,10,10],"win":100,"lamps":{"upper":false,"centre":true,"lower":false},"quota":[1,1,1,2,3,4,2,1,1,1,1,2,1,1,1,0,1,1,1,1],"cycle_bets":1,"cycle_paid":100,"forced":null,"spin_steps":1,"tops":[-30915,-30915,-30915,-30915],"holds_offered":false,"draws":3}' \
  "$(printf '%s\n' 0.1 0.2 0.3 | "$sim" pull --bet 1 --cycle-bets 1 --stops 10,10,10,10 --held 1,2,3,4 --draws -)"
check "batch pull" 1 "$(echo '{"cmd":"pull","bet":1,"cycle_bets":1,"stops":[10,10,10,10],"held":[1,2,3,4],"draws":[0.1,0.2,0.3]}' | "$sim" batch | grep -c '"spin_steps":1,')"
check "pull whose draws run out exits 3" 3 "$(echo 0.5 | status "$sim" pull --bet 1 --cycle-bets 0 --draws -)"
# inspect: records read as the program reads them, short and long files included.
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
{ printf '\x01\x00\x02\x00\x03\x00\x28\x00\x05\x00\x00\x00\xff\xff\xff\xff'; printf 'ABC%12s' ''
  printf '\x2c\x01\x00\x00\x01\x00\xff\xff'; head -c 36 /dev/zero; } > "$dir/Reel.rfm"
check "inspect machine record" \
  '{"ReelStop1":1,"ReelStop2":2,"ReelStop3":3,"ReelStop4":40,"CycleBets":5,"CyclePaid":-1,"BestName":"ABC            ","BestScore":300,"Quota":[1,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"length":75}' \
  "$("$sim" inspect "$dir/Reel.rfm")"
printf '\x07\x00\x00\x00' > "$dir/short.rfm"
check "inspect short machine file reads zeros" \
  '{"ReelStop1":7,"ReelStop2":0,"ReelStop3":0,"ReelStop4":0,"CycleBets":0,"CyclePaid":0,"BestName":"\u0000\u0000\u0000\u0000\u0000\u0000\u0000\u0000\u0000\u0000\u0000\u0000\u0000\u0000\u0000","BestScore":0,"Quota":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"length":4}' \
  "$("$sim" inspect "$dir/short.rfm")"
{ printf '\xfa\x00\x00\x00\x0a\x00\x00\x00\x05\x00\x00\x00\x96\x00\x00\x00\xff\xff\x00\x00'; printf 'tail'; } > "$dir/Bob.rft"
check "inspect long player file reads its start" \
  '{"SavedBank":250,"TotalBets":10,"TotalWins":5,"SavedLoan":150,"LoanActive":-1,"TaxPending":0,"length":24}' \
  "$("$sim" inspect "$dir/Bob.rft")"
check "inspect missing file exits 2" 2 "$(status "$sim" inspect "$dir/Nobody.rft")"
check "inspect creates nothing" "" "$(ls "$dir" | grep Nobody)"
check "inspect other extension exits 2" 2 "$(status "$sim" inspect "$dir/Reel.txt")"
# inspect names what a path is that holds no record, without waiting on a FIFO.
mkfifo "$dir/Fifo.rft"; mkdir "$dir/Folder.rfm"
for pair in "$dir/Fifo.rft:a FIFO" "$dir/Folder.rfm:a directory" "/dev/null:a character device"; do
  path=${pair%%:*}
  check "inspect $path" "ruftaslot-sim: '$path' is ${pair#*:}, not a record file|status 2" \
    "$(said timeout 20 "$sim" inspect "$path")"
done
# A link is not followed, as the game does not follow it.
ln -s Bob.rft "$dir/Link.rft"
check "inspect link exits 2" \
  "ruftaslot-sim: cannot read '$dir/Link.rft': it is a symbolic link, which the game does not follow|status 2" \
  "$(said "$sim" inspect "$dir/Link.rft")"

# batch: a field is checked whole, its key and value named.
while IFS=$'\t' read -r request answer; do
  check "batch $request" "$answer" "$(printf '%s\n' "$request" | "$sim" batch)"
done <<'TABLE'
{"cmd":"choose","bet":1,"cycle_bets":18446744073709551615,"draws":[0.5]}	{"error":"cycle_bets must lie from -2147483648 to 2147483647, not 18446744073709551615"}
{"cmd":"choose","bet":1,"cycle_bets":9223372036854775808,"draws":[0.5]}	{"error":"cycle_bets must lie from -2147483648 to 2147483647, not 9223372036854775808"}
{"cmd":"choose","bet":1,"cycle_bets":0,"cycle_paid":-2147483649,"draws":[0.5]}	{"error":"cycle_paid must lie from -2147483648 to 2147483647, not -2147483649"}
{"cmd":"evaluate","bet":18446744073709551615,"stops":[0,0,0,0]}	{"error":"bet must lie from 0 to 9, not 18446744073709551615"}
{"cmd":"evaluate","bet":1,"stops":[0,0,0,18446744073709551615]}	{"error":"stops[3] must lie from -1000 to 1000, not 18446744073709551615"}
{"cmd":"choose","bet":1,"cycle_bets":0,"quota":[0,0,0,32768,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"draws":[0.5]}	{"error":"quota[3] must lie from -32768 to 32767, not 32768"}
{"cmd":"choose","bet":1,"cycle_bets":0,"held":[2,18446744073709551615],"draws":[0.5]}	{"error":"held[1] must lie from 1 to 4, not 18446744073709551615"}
{"cmd":"choose","bet":1,"cycle_bets":0,"draws":[0.5,1]}	{"error":"draws[1] must be a number in [0, 1), not 1"}
{"cmd":"choose","bet":1,"cycle_bets":0,"quotas":[0],"draws":[0.5]}	{"error":"unknown key \"quotas\" (choose takes cmd, bet, cycle_bets, cycle_paid, quota, stops, held, draws)"}
{"cmd":"evaluate","bet":1,"stops":[0,0,0,0],"held":[1]}	{"error":"unknown key \"held\" (evaluate takes cmd, bet, stops)"}
TABLE

# batch: a line is one JSON object and nothing else; a parser would take a NUL for the
# end of the line and let the last of two keys win.
while IFS=$'\t' read -r name request answer; do
  check "batch refuses $name" "$answer" "$(printf '%b\n' "$request" | "$sim" batch)"
done <<'TABLE'
a key given twice	{"cmd":"evaluate","bet":1,"bet":9,"stops":[10,10,10,26]}	{"error":"key \"bet\" is given twice"}
a NUL and junk after the request	{"cmd":"evaluate","bet":1,"stops":[10,10,10,26]}\0junk	{"error":"byte 49 is a NUL, which JSON text never holds"}
a NUL inside a string	{"cmd":"evaluate\0","bet":1,"stops":[10,10,10,26]}	{"error":"byte 17 is a NUL, which JSON text never holds"}
TABLE
check "batch refuses bytes after the request" 1 \
  "$(echo '{"cmd":"evaluate","bet":1,"stops":[10,10,10,26]} {}' | "$sim" batch | grep -c '^{"error":.*expected end of input"}$')"

# Lines are read up to a limit, never whole: 1 MiB a request, 1 KiB a draw.
padded() {  # text bytes: the text, blanks up to bytes, a newline
  printf '%s%*s\n' "$1" $(($2 - ${#1})) ''
}
request='{"cmd":"evaluate","bet":1,"stops":[10,10,10,26]}'
check "a request of 1 MiB is answered" 1 "$(padded "$request" 1048576 | "$sim" batch | grep -c '"win":100')"
{ echo "$request"; echo; padded "$request" 1048577; echo "$request"; } >"$dir/long"
"$sim" batch <"$dir/long" >"$dir/answers" 2>/dev/null; code=$?
check "a longer request ends the batch with status 2" \
  '{"error":"line 3 is longer than 1048576 bytes; the batch stops here"}|status 2' \
  "$(tail -n +2 "$dir/answers")|status $code"
check "a draw line of 1 KiB is read" 3 "$(padded 0.5 1024 | status "$sim" choose --bet 1 --cycle-bets 0 --draws -)"
check "a longer draw line exits 2" 2 "$(padded 0.5 1025 | status "$sim" choose --bet 1 --cycle-bets 0 --draws -)"
check "batch </dev/zero ends at once with status 2" 2 "$(timeout 20 "$sim" batch </dev/zero >/dev/null 2>&1; echo $?)"
check "--draws /dev/zero exits 2" "ruftaslot-sim: the draws file '/dev/zero', line 1 is longer than 1024 bytes|status 2" \
  "$(said timeout 20 "$sim" choose --bet 1 --cycle-bets 0 --draws /dev/zero)"
# How much of an endless line is read: the offset of a file description shared with the tool.
truncate -s 64M "$dir/zeros"
bytesRead() {  # command...: runs it on the zeros, prints the bytes it took
  exec 3<"$dir/zeros"; "$@" <&3 >/dev/null 2>&1; sed -n 's/^pos:[[:space:]]*//p' /proc/$BASHPID/fdinfo/3; exec 3<&-
}
n=$(bytesRead "$sim" batch)
check "batch reads about 1 MiB of an endless line" yes "$([ "$n" -le 2097152 ] && echo yes || echo "$n bytes")"
n=$(bytesRead "$sim" choose --bet 1 --cycle-bets 0 --draws -)
check "draws read about 1 KiB of an endless line" yes "$([ "$n" -le 65536 ] && echo yes || echo "$n bytes")"
rm "$dir/zeros"

# --draws: a directory is a bad argument; a bad draw names its line and text.
check "--draws DIR exits 2" "ruftaslot-sim: the draws file '$dir' is a directory|status 2" \
  "$(said "$sim" choose --bet 1 --cycle-bets 0 --draws "$dir")"
check "a draw out of range names its line" \
  "ruftaslot-sim: the draws on standard input, line 3: '1.5' is not a number in [0, 1)|status 2" \
  "$(printf '0.1\n\n1.5\n0.2\n' | said "$sim" choose --bet 1 --cycle-bets 0 --draws -)"

# --help: the commands and each one's options on standard output, status 0.
check "--help lists every command" "evaluate choose pull inspect batch run merge enumerate |status 0" \
  "$("$sim" --help | awk '/^[a-z]+( |$)/ { printf "%s ", $1 }'; echo "|status ${PIPESTATUS[0]}")"
while read -r command option; do
  help=$("$sim" "$command" --help 2>&1); code=$?
  check "$command --help shows $option" "1|status 0" "$(grep -c -- "^ *$option " <<<"$help")|status $code"
done <<'TABLE'
evaluate --bet
choose --cycle-bets
choose --draws
pull --held
run --threads
run --chunks
merge --plot
enumerate --json
TABLE

# Standard output that takes nothing: status 1 and the reason, never a silent 0.
while IFS='|' read -r name input command; do
  check "$name onto a full device" \
    "ruftaslot-sim: cannot write standard output: No space left on device|status 1" \
    "$(printf '%b' "$input" | said sh -c "$command >/dev/full" _ "$sim" "$dir/Bob.rft")"
done <<'TABLE'
evaluate||"$1" evaluate --bet 9 17 17 17 4
choose|0.33\n0.19\n0.09\n0.272\n0.53\n0.8\n0\n0\n0\n0\n0\n0\n0.9\n0.9\n0.9\n|"$1" choose --bet 1 --cycle-bets 5 --draws -
pull||"$1" pull --bet 0 --cycle-bets 9 --draws /dev/null
batch|{"cmd":"evaluate","bet":1,"stops":[10,10,10,26]}\n|"$1" batch
inspect||"$1" inspect "$2"
enumerate||"$1" enumerate --bet 9 --json
run --json||"$1" run --bet 1 --pulls 10 --seed 1 --json
help||"$1" --help
TABLE

# batch: nesting deeper than a request needs is refused unparsed, and the batch goes on.
{ head -c 100000 /dev/zero | tr '\0' '['; echo; echo "$request"; } >"$dir/deep"
check "batch refuses nesting 100000 deep and goes on" \
  '{"error":"the request nests arrays and objects 100000 deep; a request needs 2 at most"}|{"win":100|status 0' \
  "$( { "$sim" batch <"$dir/deep"; echo "status $?"; } | cut -c1-88 | sed 's/,"lamps.*//' | paste -sd'|')"
check "brackets inside strings do not count" 1 \
  "$(echo '{"cmd":"[[[[","bet":1}' | "$sim" batch | grep -c 'unknown cmd')"

# Draws are read as they are taken: an endless stream, from standard input or a FIFO.
draws15=$(printf '%s\n' 0.33 0.19 0.09 0.272 0.53 0.8 0 0 0 0 0 0 0.9 0.9 0.9)
chosen='{"stops":[3,10,20,30],"cycle_bets":5,"cycle_paid":0,"quota":[1,1,1,2,3,4,2,1,1,1,1,2,1,1,1,1,1,1,1,1],"forced":null,"trials":1,"draws":15}'
check "choose --draws - takes its draws off an endless stream" "$chosen|status 0" \
  "$(yes "$draws15" | printed timeout 60 "$sim" choose --bet 1 --cycle-bets 5 --draws -)"
check "pull --draws - takes its draws off an endless stream" 1 \
  "$(yes "$draws15" | timeout 60 "$sim" pull --bet 1 --cycle-bets 5 --draws - | grep -c '"draws":19}')"
mkfifo "$dir/endless"
yes "$draws15" >"$dir/endless" 2>/dev/null &
check "choose --draws FIFO takes its draws off an endless stream" "$chosen|status 0" \
  "$(printed timeout 60 "$sim" choose --bet 1 --cycle-bets 5 --draws "$dir/endless")"
wait

# Messages quote what they were given safely and name the system's reason.
check "a bad draw line is shown with its bytes escaped" \
  "ruftaslot-sim: the draws on standard input, line 2: '\\x1b]0;pwned\\x07\\xe2\\x80\\xae\\\\' is not a number in [0, 1)|status 2" \
  "$(printf '0.1\n\033]0;pwned\007\342\200\256\\\n' | said "$sim" choose --bet 1 --cycle-bets 0 --draws -)"
check "a bad number is shown escaped" \
  "ruftaslot-sim: --bet must be a whole number, not '\\x1b[2J'|status 2" \
  "$(said "$sim" evaluate --bet $'\033[2J' 0 0 0 0)"
# An option's name is shown escaped, and one the command does not take is unknown
# wherever it stands, the last word included.
while IFS='|' read -r name option message; do
  option=$(printf '%b' "$option")
  check "$name" "ruftaslot-sim: $message|status 2" "$(said "$sim" run --bet 1 --pulls 10 "$option" x)"
  check "$name, last" "ruftaslot-sim: $message|status 2" "$(said "$sim" run --bet 1 --pulls 10 "$option")"
done <<'TABLE'
an unknown option with a terminal escape|--\033[31m|unknown option --\x1b[31m
an unknown option with a bidirectional control|--\342\200\256x|unknown option --\xe2\x80\xaex
an unknown option|--nope|unknown option --nope
an option of another command|--cycle-bets|unknown option --cycle-bets
TABLE
check "a known option last needs a value" "ruftaslot-sim: --seed needs a value|status 2" \
  "$(said "$sim" run --bet 1 --pulls 10 --seed)"
check "--draws names the system's reason" \
  "ruftaslot-sim: cannot read the draws file '$dir/none': No such file or directory|status 2" \
  "$(said "$sim" choose --bet 1 --cycle-bets 0 --draws "$dir/none")"
ln -s Nowhere.rft "$dir/Dangling.rft"
check "inspect names a dangling link a link" \
  "ruftaslot-sim: cannot read '$dir/Dangling.rft': it is a symbolic link, which the game does not follow|status 2" \
  "$(said "$sim" inspect "$dir/Dangling.rft")"

# Closed standard descriptors: input closed is said so; output closed takes the answer
# (on /dev/null) rather than failing.
# (Files, not a command substitution: its pipe would take the closed descriptor's number.)
"$sim" choose --bet 1 --cycle-bets 0 --draws - <&- >"$dir/out" 2>"$dir/err"; code=$?
check "--draws - with standard input closed says so" \
  "ruftaslot-sim: --draws - reads standard input, which is closed|status 2" "$(cat "$dir/out" "$dir/err")|status $code"
check "standard output closed" 0 "$("$sim" evaluate --bet 9 17 17 17 4 >&- 2>/dev/null; echo $?)"

if [ $failures -gt 0 ]; then echo "$failures failed"; exit 1; fi
echo "sim contract: all checks passed"
