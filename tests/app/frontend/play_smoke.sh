#!/usr/bin/env bash
# The window front-end as a player starts it: under Xvfb it draws frames and writes a PNG of
# the window; without any display it says so, names `siegeworks sim` and exits non-zero.
# Usage: play_smoke.sh SIEGEWORKS_BINARY WORK_DIR [play options...]
# Exit 77 (skipped) when Xvfb is not installed.
set -uo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
# shellcheck source=check_png.sh
source "$(dirname "$0")/check_png.sh"
binary="$1"
work="$2"
shift 2
mkdir -p "$work"

no_display_output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  timeout 30 "$binary" play --data-dir "$work/data" 2>&1)
no_display_status=$?
if [ "$no_display_status" -eq 0 ] || ! grep -q "siegeworks sim" <<<"$no_display_output"; then
  echo "FAIL: without a display: status $no_display_status, output: $no_display_output"
  exit 1
fi
echo "without a display: status $no_display_status, message names siegeworks sim"

skip_without_xvfb
shot="$work/shot.png"
rm -f "$shot"
in_xvfb 1280x1024x24 timeout 170 \
  "$binary" play --data-dir "$work/data" --screenshot "$shot" "$@" || {
  echo "FAIL: siegeworks play exited with $?"
  exit 1
}
check_png "$shot" 540 960  # the default portrait window
