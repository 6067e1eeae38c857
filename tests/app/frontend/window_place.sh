#!/usr/bin/env bash
# A player's window is remembered: a game closed at 700x800 writes window.json in the data
# folder, and the next game, started without --window, opens at that size and keeps it.
# Usage: window_place.sh SIEGEWORKS_BINARY WORK_DIR. Exit 77 (skipped) without Xvfb.
set -uo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
binary="$1"
work="$2"
skip_without_xvfb
rm -rf "$work" && mkdir -p "$work" || exit 1
# A player's game runs until closed; SIGTERM closes it as the game quits (the game's own pid:
# timeout(1) signals a whole process group, which the game does not always quit on).
play_for_a_while() {
  in_xvfb 1280x1024x24 bash -c '"$0" play --consent silent --data-dir "$1" "${@:2}" </dev/null &
    game=$!; sleep 6; kill -TERM "$game"; wait "$game"; echo "play ended with status $?"' \
    "$binary" "$work/data" "$@"
}
play_for_a_while --window 700x800
grep -q '"width":700,"height":800' "$work/data/window.json" || {
  echo "FAIL: the first game did not keep its size: $(cat "$work/data/window.json" 2>&1)"
  exit 1
}
echo '{"x":40,"y":30,"width":640,"height":720,"fullscreen":false}' >"$work/data/window.json"
play_for_a_while
grep -q '"width":640,"height":720' "$work/data/window.json" || {
  echo "FAIL: the second game did not open as it was left: $(cat "$work/data/window.json")"
  exit 1
}
echo "window: kept at 700x800, reopened at 640x720"
