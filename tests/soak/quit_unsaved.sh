#!/usr/bin/env bash
# A quit whose last save fails is held until the player has been told, in the game's window; the next quit ends it.
# Read, the notice is not told again while the saves go on failing, but a quit after more play is held once more.
# Usage: quit_unsaved.sh SIXFOLD [SCREENSHOT]
set -uo pipefail
if [[ -z ${DISPLAY_READY:-} ]]; then
    exec env DISPLAY_READY=1 xvfb-run -a -s '-screen 0 1280x720x24' "$0" "$@"
fi
sixfold=$1 screenshot=${2:-}
data=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$data"' EXIT

fail() {
    echo "$1"
    cat "$data/stderr"
    exit 1
}

# Straight to the menu, so that the first save is the one at the quit.
"$sixfold" --data-dir "$data" --scene "Main Menu" 2>"$data/stderr" &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$game" | head -n 1)
[[ -n $window ]] || fail "no window came up"
sleep 4
mkdir "$data/saves.sqlite" # Nothing can be written there, not even by root.
kill -TERM "$game"
sleep 3
kill -0 "$game" 2>/dev/null || fail "the game quit without saying that its last save failed"
grep -q "could not be saved" "$data/stderr" || fail "no line on the terminal"
# The notice read, the player goes on to the Ashen Road's saves, which the game fails to save as well.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1 && sleep 3; }
click 640 458 # Understood
click 311 288 # the Ashen Road's Load
kill -TERM "$game"
sleep 3
kill -0 "$game" 2>/dev/null || fail "the game quit after more play without saying that its last save failed"
(($(grep -c "could not be saved" "$data/stderr") == 2)) || fail "not told once at each held quit"
[[ -z $screenshot ]] || import -window root "$screenshot"
kill -TERM "$game"
timeout 10 tail --pid "$game" -f /dev/null || fail "the second quit did not end the game"
wait "$game"
status=$?
((status == 0)) || fail "the game quit with $status"
echo "Each failed last save held the quit once, after more play too, and the next quit ended the game."
