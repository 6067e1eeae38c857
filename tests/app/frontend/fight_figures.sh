#!/usr/bin/env bash
# The fight as the window draws it: runs a fight script under Xvfb at 1080x1920 and checks the
# soldiers the screenshot's frame drew (the "figure in" lines): every one at least MIN_HEIGHT
# pixels tall, every kind named in KINDS among them, and no two kinds drawn alike.
# Usage: fight_figures.sh SIEGEWORKS_BINARY WORK_DIR SCRIPT SHOT MIN_HEIGHT KINDS [play options...]
# Exit 77 (skipped) when Xvfb is not installed.
set -uo pipefail
# shellcheck source=check_png.sh
source "$(dirname "$0")/check_png.sh"
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
binary="$1"
work="$2"
script="$3"
shot="$4"
min_height="$5"
kinds="$6"
shift 6
skip_without_xvfb
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
in_xvfb 1180x2020x24 timeout 170 \
  "$binary" play --window 1080x1920 --script "$script" "$@" >play.log 2>&1 || {
  echo "FAIL: siegeworks play --script exited with $?"
  cat play.log
  exit 1
}
check_png "$shot" 1080 1920
grep "figure in $shot:" play.log >figures.txt
awk -v min="$min_height" -v kinds="$kinds" '
  {
    for (i = 1; i <= NF; ++i) { split($i, kv, "="); field[kv[1]] = kv[2] }
    ++count
    if (field["kind"] == "None") next  # a walker
    ++soldiers
    if (field["height"] + 0 < min + 0) {
      printf "FAIL: a %s %s drawn %s px tall\n", field["team"], field["kind"], field["height"]
      bad = 1
    }
    seen[field["kind"]] = 1
    if (field["signature"] in owner && owner[field["signature"]] != field["kind"]) {
      printf "FAIL: %s and %s drawn alike (%s)\n", owner[field["signature"]], field["kind"], field["signature"]
      bad = 1
    }
    owner[field["signature"]] = field["kind"]
  }
  END {
    n = split(kinds, want, ",")
    for (i = 1; i <= n; ++i) if (!(want[i] in seen)) { printf "FAIL: no %s drawn\n", want[i]; bad = 1 }
    if (soldiers == 0) { print "FAIL: no soldier drawn"; bad = 1 }
    printf "%d figures, %d soldiers\n", count, soldiers
    exit bad
  }' figures.txt
