#!/usr/bin/env bash
# The developer panel in the window under Xvfb: the screenshot example at one window size, its
# five PNGs (prompt, search, drop-down, frame rate, log viewer) checked for that size.
# Usage: devpanel_shots.sh SIEGEWORKS_BINARY WORK_DIR SCRIPT WIDTH HEIGHT
# Exit 77 (skipped) when xvfb-run is not installed.
set -uo pipefail
# shellcheck source=check_png.sh
source "$(dirname "$0")/check_png.sh"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
binary="$1"
work="$2"
script="$3"
width="$4"
height="$5"
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is not installed (scripts/bootstrap.sh installs xvfb)"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
# The test offset of the panel's daily code, which the script types.
export SIEGEWORKS_CHEAT_PASSWORD_OFFSET=1234
timeout 170 xvfb-run -a -s "-screen 0 $((width + 100))x$((height + 100))x24" \
  "$binary" play --window "${width}x${height}" --script "$script" || {
  echo "FAIL: siegeworks play --script exited with $?"
  exit 1
}
for shot in prompt search dropdown fps log; do
  check_png "devpanel_$shot.png" "$width" "$height"
done
