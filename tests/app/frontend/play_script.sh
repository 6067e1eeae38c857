#!/usr/bin/env bash
# A script in the window: `siegeworks play --script` under Xvfb runs a screenshot example and
# writes its PNGs at the window's size (by default the HUD's and the win screen's).
# Usage: play_script.sh SIEGEWORKS_BINARY WORK_DIR SCRIPT [SHOT...]
# Exit 77 (skipped) when xvfb-run is not installed.
set -uo pipefail
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
binary="$1"
work="$2"
script="$3"
shift 3
shots=("$@")
[ ${#shots[@]} -eq 0 ] && shots=(hud.png win.png)
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is not installed (scripts/bootstrap.sh installs xvfb)"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
timeout 100 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$binary" play --window 360x640 --script "$script" || {
  echo "FAIL: siegeworks play --script exited with $?"
  exit 1
}
for shot in "${shots[@]}"; do
  header=$(od -An -tx1 -N24 "$shot" | tr -d ' \n')
  if [ "${header:0:16}" != "89504e470d0a1a0a" ]; then
    echo "FAIL: $shot is not a PNG"
    exit 1
  fi
  width=$((16#${header:32:8}))
  height=$((16#${header:40:8}))
  echo "wrote $shot: ${width}x${height}"
  if [ "$width" -ne 360 ] || [ "$height" -ne 640 ]; then
    echo "FAIL: expected 360x640"
    exit 1
  fi
done
