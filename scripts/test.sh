#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
#   SIEGEWORKS_BUILD_DIR   build folder (default: build)
#   SIEGEWORKS_CMAKE_ARGS  extra CMake options, e.g. -DSIEGEWORKS_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
build=${SIEGEWORKS_BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIEGEWORKS_WERROR=ON \
  ${SIEGEWORKS_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure
