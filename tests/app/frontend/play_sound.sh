#!/usr/bin/env bash
# The window's sound under Xvfb with SDL's dummy audio driver: a level played with the settings'
# sound switch on starts the sounds it should, none beyond its voice limit; the same level with
# the switch left off starts none. The counts are the mixer's own, printed at the script's end.
# Usage: play_sound.sh SIEGEWORKS_BINARY WORK_DIR SCRIPT SOUND...
# Exit 77 (skipped) when Xvfb is not installed.
set -uo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
binary="$1"
work="$2"
script="$3"
shift 3
expected=("$@")
skip_without_xvfb
rm -rf "$work" && mkdir -p "$work" || exit 1
grep -v "Sound/Button" "$script" >"$work/silent.siege"

# One line a sound: NAME STARTED REFUSED MOST LIMIT.
counters() {
  local output
  output=$(SDL_AUDIODRIVER=dummy in_xvfb 1280x1024x24 timeout 170 \
    "$binary" play --window 360x640 --script "$1") || {
    echo "FAIL: siegeworks play --script $1 exited with $?" >&2
    return 1
  }
  grep '^siegeworks play: sounds ' <<<"$output" |
    grep -o '"[a-z_]*":{"started":[0-9]*,"refused":[0-9]*,"most":[0-9]*,"limit":[0-9]*}' |
    sed -E 's/"([a-z_]*)":\{"started":([0-9]*),"refused":([0-9]*),"most":([0-9]*),"limit":([0-9]*)\}/\1 \2 \3 \4 \5/'
}

status=0
on=$(counters "$script") || exit 1
[ -n "$on" ] || { echo "FAIL: no sound counters printed"; exit 1; }
echo "with sound:"
echo "$on"
while read -r name started _ most limit; do
  if [ "$most" -gt "$limit" ]; then
    echo "FAIL: $name had $most voices at once, its limit is $limit"
    status=1
  fi
done <<<"$on"
for name in "${expected[@]}"; do
  started=$(awk -v n="$name" '$1 == n { print $2 }' <<<"$on")
  if [ -z "$started" ] || [ "$started" -eq 0 ]; then
    echo "FAIL: $name was not started"
    status=1
  fi
done

off=$(counters "$work/silent.siege") || exit 1
[ -n "$off" ] || { echo "FAIL: no sound counters printed without sound"; exit 1; }
loud=$(awk '$2 > 0 { print $1 }' <<<"$off")
if [ -n "$loud" ]; then
  echo "FAIL: with the sound switch off these started: $loud"
  status=1
fi
exit "$status"
