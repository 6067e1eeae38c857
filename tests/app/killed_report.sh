#!/bin/sh
# A run killed mid-way leaves a readable progression report: whole rows, each with the header's
# number of cells. Arguments: the executable and a scratch folder.
set -eu
exe=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
"$exe" sim --autoplay --levels 1000 --seed 1 --report "$dir/report" >"$dir/out.log" 2>"$dir/err.log" &
pid=$!
tries=0
until [ -f "$dir/report/levels.csv" ] && [ "$(wc -l <"$dir/report/levels.csv")" -ge 3 ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 600 ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "the run ended or took too long before two levels were written" >&2
    kill -9 "$pid" 2>/dev/null || true
    exit 1
  fi
  sleep 0.1
done
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
for file in levels.csv timeline.csv; do
  path="$dir/report/$file"
  [ "$(tail -c 1 "$path" | od -An -c | tr -d ' ')" = '\n' ] || { echo "$file: a cut row" >&2; exit 1; }
  awk -F, -v file="$file" 'NR == 1 { n = NF } NF != n { print file ": row " NR " has " NF " cells, not " n; bad = 1 }
    END { if (bad) exit 1; print file ": " NR - 1 " whole rows" }' "$path"
done
