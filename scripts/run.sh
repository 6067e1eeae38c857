#!/usr/bin/env bash
# Sets up the machine, builds the game and plays it in a window; without a display the game plays
# itself headless (the autoplay bot, three levels). Arguments go to the command that runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIEGEWORKS_WERROR=ON >/dev/null
# The build speaks only when it is the first or it fails, so the game's lines stand alone.
if [ ! -x build/app/siegeworks ]; then
  echo "run.sh: building siegeworks, a few minutes the first time (its log: build/run-build.log)" >&2
fi
cmake --build build -j"$(nproc)" --target siegeworks >build/run-build.log 2>&1 || {
  tail -n 40 build/run-build.log >&2
  exit 1
}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && ./build/app/siegeworks play --help >/dev/null 2>&1; then
  exec ./build/app/siegeworks play "$@"
fi
if [ "$#" -eq 0 ]; then
  # A line per won level on the terminal; the JSON level lines and the log go to files.
  rm -f build/siegeworks-sim.log
  echo "run.sh: no display here, so the game plays itself headless: siegeworks sim --autoplay" \
    "--levels 3 (JSON level lines in build/autoplay.jsonl)" >&2
  exec ./build/app/siegeworks sim --autoplay --levels 3 --log build/siegeworks-sim.log \
    >build/autoplay.jsonl
fi
echo "run.sh: no display here, so the game runs headless: siegeworks sim $*" >&2
exec ./build/app/siegeworks sim "$@"
