#!/bin/sh
# The bot's terminal is quiet: a plain line per won level (the JSON line's numbers in words) and
# a closing line on standard error, the JSON lines alone on standard output, the game's
# diagnostics only in the log file; --verbose and a problem the user must act on do reach the
# terminal. Arguments: the executable and a scratch folder.
set -eu
exe=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
fail() { echo "$*" >&2; exit 1; }

"$exe" sim --autoplay --levels 3 --seed 1 --log "$dir/sim.log" >"$dir/out.jsonl" 2>"$dir/err.txt"
[ "$(wc -l <"$dir/err.txt")" -eq 4 ] || fail "terminal: not 4 lines: $(cat "$dir/err.txt")"
grep -Ev '^level [1-3] won in [0-9]+\.[0-9] s of game time: [0-9]+ gold earned, [0-9]+ spent$' \
  "$dir/err.txt" | grep -Eqx "siegeworks sim: 3 levels won in [0-9]+\.[0-9] s of game time; the log is in $dir/sim.log" ||
  fail "terminal: unexpected lines: $(cat "$dir/err.txt")"
[ "$(grep -c '^{"level":' "$dir/out.jsonl")" -eq 3 ] && [ "$(wc -l <"$dir/out.jsonl")" -eq 3 ] ||
  fail "standard output is not the 3 JSON lines: $(cat "$dir/out.jsonl")"
for n in 1 2 3; do
  json=$(sed -n "${n}p" "$dir/out.jsonl")
  earned=$(echo "$json" | sed 's/.*"goldEarned":\([0-9]*\).*/\1/')
  spent=$(echo "$json" | sed 's/.*"goldSpent":\([0-9]*\).*/\1/')
  grep -q "^level $n won in .*: $earned gold earned, $spent spent$" "$dir/err.txt" ||
    fail "level $n: the words do not match $json"
done
grep -q '\[Error\] GATE [0-9]' "$dir/sim.log" || fail "the log file has no GATE line"
grep -q '\[Log\] Firebase: parameter "number_wave_unit_total " of pass_milestone is not a valid' \
  "$dir/sim.log" || fail "the log file has no note of the trailing-space parameter"

"$exe" sim --autoplay --levels 1 --seed 1 --verbose >/dev/null 2>"$dir/verbose.txt"
grep -q '^\[Error\] GATE [0-9]' "$dir/verbose.txt" || fail "--verbose: no log on the terminal"
grep -q '^siegeworks sim: 1 level won in .*; --log FILE keeps the log$' "$dir/verbose.txt" ||
  fail "--verbose: no closing line"

"$exe" sim --autoplay --levels 1 --seed 1 --log /proc/self/no-such/sim.log >/dev/null 2>"$dir/user.txt"
grep -q '^\[Warning\] cannot open the log file /proc/self/no-such/sim.log$' "$dir/user.txt" ||
  fail "a log file that cannot be opened is not on the terminal: $(cat "$dir/user.txt")"
echo "quiet terminal: 3 level lines and a closing line; JSON on standard output"
