#!/usr/bin/env bash
# Starts the real game in a virtual screen, clicks its way into the practice battle, walks a hero and quits.
# Fails when the game does not come up, dies on the way, logs a fault or does not quit cleanly.
# Usage: real_window.sh SIXFOLD [SCREENSHOT]
set -uo pipefail
screen=1280x720
source "$(dirname "$0")/real_game.sh"
screenshot=${2:-}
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
click 640 463 5 # Understood, and the camera comes to rest
click 830 520 1 # a tile within reach: once to mark it...
click 830 520 4 # ...and once to walk there
[[ -z $screenshot ]] || import -window root "$screenshot"

quit_cleanly
echo "The game started, walked a hero and quit cleanly."
