# Sourced by the scripts that play the real game in a virtual screen: runs the script there, starts the game on a
# throw-away data folder and ends it. Before sourcing, set `screen` (WIDTHxHEIGHT); the script's first argument is the
# game. Gives $sixfold, $data (the game's stderr is $data/stderr) and $game, and the steps below.
if [[ -z ${DISPLAY_READY:-} ]]; then
    exec env DISPLAY_READY=1 xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$@"
fi
sixfold=$1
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

# Asks the game to quit as the desktop would, and fails unless it ends cleanly and logged no fault.
quit_cleanly() {
    kill -TERM "$game"
    wait "$game"
    local status=$?
    ((status == 0)) || fail "the game quit with $status"
    ! grep -q '^Fault:' "$data/stderr" || fail "the game logged a fault"
}
