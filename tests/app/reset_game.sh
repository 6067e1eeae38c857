#!/bin/sh
# `siegeworks reset` starts a data folder's game over at level 1, and the copy it set aside
# first still holds the old game. Arguments: the executable and a scratch folder.
set -eu
exe=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir/game"
fail() { echo "$*" >&2; exit 1; }
printf 'wait 1\nstate\n' >"$dir/state.siege"
level() { "$exe" sim --seed 1 --script "$dir/state.siege" --data-dir "$1" | sed -n 's/.*"gameState":"[A-Za-z]*","level":\([0-9]*\).*/\1/p'; }

"$exe" reset --data-dir "$dir/game" | grep -q "holds no saved game; nothing to do" ||
  fail "an empty folder was not left alone"
"$exe" sim --autoplay --levels 2 --seed 1 --data-dir "$dir/game" >/dev/null
[ "$(level "$dir/game")" = 3 ] || fail "the bot's game is not at level 3"
"$exe" reset --data-dir "$dir/game" >"$dir/reset.txt"
aside=$(sed -n 's/.*; the old save is \(.*\)$/\1/p' "$dir/reset.txt")
case "$aside" in "$dir/game/settings.db.reset."*) ;; *) fail "no copy named: $(cat "$dir/reset.txt")" ;; esac
[ "$(level "$dir/game")" = 1 ] || fail "after the reset the game is not at level 1"
mkdir -p "$dir/old"
for part in "" -wal; do
  if [ -f "$aside$part" ]; then cp "$aside$part" "$dir/old/settings.db$part"; fi
done
[ "$(level "$dir/old")" = 3 ] || fail "the copy set aside does not hold the old game"
"$exe" reset --data-dir "$dir/game" >/dev/null
[ "$(ls "$dir/game" | grep -c '^settings\.db\.reset\.[0-9TZ-]*$')" = 2 ] || fail "a second reset overwrote the first copy"
# The same from the settings, asked first; Escape opens them with nothing open (the unlock that
# level 3 would start with is off).
"$exe" sim --autoplay --levels 2 --seed 1 --data-dir "$dir/settings" >/dev/null
printf '%s\n' 'game isEffectUnlockNewUnit=false' 'wait 10s' 'key Escape' 'wait 30' 'tap PopupSetting/Panel/NewGame' 'wait 5' 'state' \
  'tap PopupSetting/Panel/NewGameConfirm/Yes' 'wait 60' 'state' >"$dir/new_game.siege"
"$exe" sim --seed 1 --script "$dir/new_game.siege" --data-dir "$dir/settings" >"$dir/new_game.txt"
grep -q '"level":3,.*"popups":\["PopupSetting"\].*Start a new game at level 1?' "$dir/new_game.txt" ||
  fail "the settings did not open over the game at level 3: $(grep '^{' "$dir/new_game.txt")"
[ "$(grep '^{' "$dir/new_game.txt" | tail -1 | sed -n 's/.*"gameState":"[A-Za-z]*","level":\([0-9]*\).*/\1/p')" = 1 ] ||
  fail "start over did not start at level 1: $(grep '^{' "$dir/new_game.txt" | tail -1)"
[ "$(level "$dir/settings")" = 1 ] || fail "the new game was not the one saved"
ls "$dir/settings" | grep -q '^settings\.db\.reset\.' || fail "the settings' new game kept no copy"
echo "reset: level 3 before, level 1 after, the copy at level 3; the same from the settings"
