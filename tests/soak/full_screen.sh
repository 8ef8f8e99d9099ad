#!/usr/bin/env bash
# Starts the real game in a virtual screen without a window manager, switches to full screen and back with F11, and
# resizes the window. Fails when the window does not cover the screen in full screen, does not get its place back,
# or the picture leaves a corner of the window unpainted.
# Usage: full_screen.sh SIXFOLD [SCREENSHOT_FOLDER]
set -uo pipefail
screen=2560x1440
source "$(dirname "$0")/real_game.sh"
shots=${2:-}
# "X Y WIDTH HEIGHT" of the game's window.
placement() {
    xdotool getwindowgeometry --shell "$window" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/ {printf "%s ", $2}' | sed 's/ $//'
}
expect_placement() {
    local placed
    placed=$(placement)
    [[ $placed == "$2" ]] || fail "$1: the window is at $placed, not $2"
}
# Each corner of the window's rectangle on the screen shows some of the picture.
expect_painted() {
    local x y width height shot=$data/shot.png
    read -r x y width height <<<"$(placement)"
    import -window root "$shot"
    [[ -z $shots ]] || cp "$shot" "$shots/$1.png"
    for corner in "$x,$y" "$((x + width - 16)),$y" "$x,$((y + height - 16))" "$((x + width - 16)),$((y + height - 16))"; do
        local lit
        lit=$(convert "$shot" -crop "16x16+${corner%,*}+${corner#*,}" -format '%[fx:maxima]' info:)
        awk -v lit="$lit" 'BEGIN { exit !(lit > 0.05) }' || fail "$1: the corner at $corner is black"
    done
}

window=$(timeout 30 xdotool search --sync --name Sixfold | head -1) || fail "no window came up"
sleep 4
alive "on the start"
windowed=$(placement)
expect_painted windowed

xdotool key F11
sleep 3
alive "after F11"
expect_placement "in full screen" "0 0 2560 1440"
expect_painted full_screen

xdotool key F11
sleep 3
alive "after F11 again"
expect_placement "back from full screen" "$windowed"
expect_painted windowed_again

# From the corner, so that the widest fits on the screen.
xdotool windowmove "$window" 0 0
for size in "1024 768" "2560 1080" "1280 720"; do
    xdotool windowsize "$window" ${size}
    sleep 3
    alive "after a resize to $size"
    expect_painted "resized_${size/ /x}"
done

quit_cleanly
echo "Full screen covered the screen, the window came back, and every size was painted to its corners."
