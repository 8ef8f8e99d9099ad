#!/usr/bin/env bash
# A quit whose last save fails is held until the player has been told, in the game's window; the next quit ends it.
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
timeout 30 xdotool search --sync --onlyvisible --pid "$game" >/dev/null || fail "no window came up"
sleep 4
mkdir "$data/saves.sqlite" # Nothing can be written there, not even by root.
kill -TERM "$game"
sleep 3
kill -0 "$game" 2>/dev/null || fail "the game quit without saying that its last save failed"
grep -q "could not be saved" "$data/stderr" || fail "no line on the terminal"
[[ -z $screenshot ]] || import -window root "$screenshot"
kill -TERM "$game"
timeout 10 tail --pid "$game" -f /dev/null || fail "the second quit did not end the game"
wait "$game"
status=$?
((status == 0)) || fail "the game quit with $status"
echo "The failed last save held the quit once, and the next quit ended the game."
