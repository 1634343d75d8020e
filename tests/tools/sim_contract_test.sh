#!/usr/bin/env bash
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

if [ $failures -gt 0 ]; then echo "$failures failed"; exit 1; fi
echo "sim contract: all checks passed"
