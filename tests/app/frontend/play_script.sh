#!/usr/bin/env bash
# A script in the window: `siegeworks play --script` under Xvfb runs a screenshot example and
# writes its PNGs at the window's size (by default the HUD's and the win screen's).
# Usage: [PLAY_WINDOW=WIDTHxHEIGHT] play_script.sh SIEGEWORKS_BINARY WORK_DIR SCRIPT [SHOT...]
# The window is 360x640 unless PLAY_WINDOW says otherwise.
# Exit 77 (skipped) when Xvfb is not installed.
set -uo pipefail
# shellcheck source=check_png.sh
source "$(dirname "$0")/check_png.sh"
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
binary="$1"
work="$2"
script="$3"
shift 3
shots=("$@")
window="${PLAY_WINDOW:-360x640}"
width="${window%x*}"
height="${window#*x}"
[ ${#shots[@]} -eq 0 ] && shots=(hud.png win.png)
skip_without_xvfb
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
screen="$((width + 100 > 1280 ? width + 100 : 1280))x$((height + 100 > 1024 ? height + 100 : 1024))"
in_xvfb "${screen}x24" timeout 170 \
  "$binary" play --window "$window" --script "$script" || {
  echo "FAIL: siegeworks play --script exited with $?"
  exit 1
}
for shot in "${shots[@]}"; do
  check_png "$shot" "$width" "$height"
done
