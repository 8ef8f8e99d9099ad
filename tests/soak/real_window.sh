#!/usr/bin/env bash
# Starts the real game in a virtual screen, clicks its way into the practice battle, walks a hero and quits.
# Fails when the game does not come up, dies on the way, logs a fault or does not quit cleanly.
# Usage: real_window.sh SIXFOLD [SCREENSHOT]
set -uo pipefail
if [[ -z ${DISPLAY_READY:-} ]]; then
    exec env DISPLAY_READY=1 xvfb-run -a -s '-screen 0 1280x720x24' "$0" "$@"
fi
sixfold=$1 screenshot=${2:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$sixfold" --data-dir "$data" 2>"$data/stderr" &
game=$!

fail() {
    echo "$1"
    cat "$data/stderr"
    kill "$game" 2>/dev/null
    exit 1
}
alive() { kill -0 "$game" 2>/dev/null || fail "the game died: $1"; }
click() {
    xdotool mousemove "$1" "$2" click 1
    sleep "$3"
    alive "after a click at $1,$2"
}

timeout 30 xdotool search --sync --name Sixfold >/dev/null || fail "no window came up"
sleep 4
alive "on the start"
click 245 531 6 # Practice
click 640 520 3 # To Arms!
click 640 463 2 # Understood
click 560 505 1 # a tile within reach: once to mark it...
click 560 505 4 # ...and once to walk there
[[ -z $screenshot ]] || import -window root "$screenshot"

kill -TERM "$game"
wait "$game"
status=$?
((status == 0)) || fail "the game quit with $status"
! grep -q '^Fault:' "$data/stderr" || fail "the game logged a fault"
echo "The game started, walked a hero and quit cleanly."
