#!/usr/bin/env bash
# A player's window quits on SIGTERM as the game quits, and the player's log (siegeworks.log,
# which keeps only warnings and errors) says so.
# Usage: play_quit_signal.sh SIEGEWORKS_BINARY WORK_DIR
# Exit 77 (skipped) when Xvfb is not installed.
set -uo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
binary="$1"
work="$2"
skip_without_xvfb
rm -rf "$work"
mkdir -p "$work"
in_xvfb 1280x1024x24 timeout 120 \
  sh -c '"$0" play --data-dir "$1" & echo $! > "$2"; wait $!' \
  "$binary" "$work/data" "$work/pid" &
runner=$!
# The game is up once its store is open; then it plays a moment.
for _ in $(seq 1 600); do
  [ -s "$work/pid" ] && [ -e "$work/data/settings.db" ] && break
  sleep 0.1
done
sleep 2
kill -TERM "$(cat "$work/pid")"
wait "$runner"
status=$?
log="$work/data/siegeworks.log"
if [ "$status" -ne 143 ]; then
  echo "FAIL: siegeworks play exited with $status after SIGTERM"
  exit 1
fi
if ! grep -q "\[Warning\] siegeworks play: SIGTERM; quitting" "$log"; then
  echo "FAIL: $log has no quit line:"
  cat "$log"
  exit 1
fi
echo "SIGTERM: exit status 143, the quit line in siegeworks.log"
