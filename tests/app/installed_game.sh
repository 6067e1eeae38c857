#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a scratch prefix outside the build
# tree, then the installed program runs the game scene headless with nothing pointing it at its
# content. With the installed content moved away the same run must fail naming where it looked,
# which shows that the first run read the installed copy and not the source tree.
# Usage: installed_game.sh CMAKE_COMMAND BUILD_DIR WITH_WINDOW (1: the desktop entry is installed)
set -uo pipefail
cmake_command="$1"
build="$2"
with_window="$3"
prefix=$(mktemp -d "${TMPDIR:-/tmp}/siegeworks-prefix-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
unset SIEGEWORKS_CONTENT_DIR SIEGEWORKS_SOURCE_DIR

fail() {
  echo "FAIL: $*"
  exit 1
}

"$cmake_command" --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for file in bin/siegeworks share/siegeworks/content/templates/scenes/game.json; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
if [ "$with_window" = 1 ]; then
  for file in share/applications/com.varnel.siegeworks.desktop \
    share/icons/hicolor/scalable/apps/com.varnel.siegeworks.svg; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/com.varnel.siegeworks.desktop" ||
      fail "the desktop entry is not valid"
  else
    echo "desktop entry not validated: desktop-file-validate is missing (scripts/bootstrap.sh)"
  fi
fi

cd "$prefix" || fail "cd $prefix"
output=$(bin/siegeworks sim --frames 60 --seed 1 2>&1) || fail "the installed game: $output"
grep -q "EventController Start" <<<"$output" || fail "the game scene did not start: $output"
echo "installed game ran 60 frames from $prefix"

mv share/siegeworks/content share/siegeworks/moved
output=$(bin/siegeworks sim --frames 60 2>&1) && fail "ran without its content: $output"
grep -q "no content folder: looked in $prefix/share/siegeworks/content;" <<<"$output" ||
  fail "the message does not name the installed folder: $output"
echo "without its content: $output"
