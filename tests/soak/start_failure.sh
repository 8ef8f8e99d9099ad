#!/usr/bin/env bash
# A start that cannot go on says why in a window, which the player closes, and on the terminal; it ends with 1.
# Three such starts, in a virtual screen: a second copy on the same saves, closed with Escape, content that does
# not load, closed with a click on its button, and content whose mistake shows only once the first battle needs it.
# Usage: start_failure.sh SIXFOLD [SCREENSHOT_FOLDER]
set -uo pipefail
if [[ -z ${DISPLAY_READY:-} ]]; then
    exec env DISPLAY_READY=1 xvfb-run -a -s '-screen 0 1280x720x24' "$0" "$@"
fi
sixfold=$1 pictures=${2:-}
source_content=$(dirname "$0")/../../content
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "$1"
    exit 1
}

# Starts the game with the arguments after the first, waits for its window and closes it in the way named first.
# Leaves the window's stderr in $work/stderr.
start_and_close() {
    local way=$1 picture=$2
    shift 2
    "$sixfold" "$@" 2>"$work/stderr" &
    local game=$! window
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game" | head -n 1)
    [[ -n $window ]] || fail "no window told why the start failed: $(cat "$work/stderr")"
    sleep 1
    [[ -z $pictures ]] || import -window root "$pictures/$picture"
    kill -0 "$game" 2>/dev/null || fail "the window went away by itself"
    if [[ $way == key ]]; then
        # Without a window manager the keys go to the window under the pointer.
        xdotool mousemove --window "$window" 20 20 key Escape
    else
        eval "$(xdotool getwindowgeometry --shell "$window")"
        xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT - 55)) click 1
    fi
    timeout 10 tail --pid "$game" -f /dev/null || fail "the window did not close"
    wait "$game"
    status=$?
    ((status == 1)) || fail "the game ended with $status, not 1"
}

mkdir "$work/saves"
"$sixfold" --data-dir "$work/saves" 2>/dev/null &
first=$!
timeout 30 xdotool search --sync --onlyvisible --pid "$first" >/dev/null || fail "the first copy did not come up"
start_and_close key second-copy.png --data-dir "$work/saves"
grep -q "^sixfold: Sixfold is already running" "$work/stderr" || fail "no line on the terminal: $(cat "$work/stderr")"
kill -TERM "$first"
wait "$first"

cp -r "$source_content" "$work/content"
printf 'scene Start Screen: {}\n' >>"$work/content/scenes/start.yaml"
start_and_close click broken-content.png --data-dir "$work/other" --content "$work/content"
grep -q "^sixfold: .*start.yaml" "$work/stderr" || fail "no line on the terminal: $(cat "$work/stderr")"
cp -r "$source_content" "$work/looping"
sed -i 's/^mixin Hero: {like: Person,/mixin Hero: {like: [Person, Hero],/' "$work/looping/units/heroes.yaml"
start_and_close click like-itself.png --data-dir "$work/third" --content "$work/looping" --scene QV-C1A
grep -q "^sixfold: .*heroes.yaml:3: the mixin 'Hero' is like itself" "$work/stderr" ||
    fail "no line on the terminal: $(cat "$work/stderr")"
echo "Each start said why in a window, on the terminal, and with 1."
