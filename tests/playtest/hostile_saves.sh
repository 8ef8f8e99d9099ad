#!/usr/bin/env bash
# Spoils a player's saves in one way at a time, as another program or a tight disk might, and expects the game to go
# on and to say what became of them, instead of hanging, dying or keeping silent.
# Usage: hostile_saves.sh PLAYTEST
set -uo pipefail
playtest=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
saves=$work/saves
file=$saves/saves.sqlite

# Saves with a backup beside them, as after two starts.
fresh_saves() {
    rm -rf "$saves" && mkdir -p "$saves"
    local start
    for start in 1 2; do "$playtest" --data-dir "$saves" --seed $start monkey --inputs 200 >/dev/null 2>&1 || return 1; done
    [[ -f $file.backup ]]
}
# A battle of the first slot left in progress, as a player's game leaves it between two turns.
in_battle() { "$playtest" --data-dir "$saves" run "$here/hostile_battle.play" >/dev/null 2>&1; }
set_option() { sqlite3 "$file" "INSERT OR REPLACE INTO prefs VALUES ('$1', $2)"; }

failed=0
# what | how to spoil the saves | what the game is then asked to do | a line it must print
cases=(
    "a battle speed far past its slider|set_option 'Battle Time Scale' 1e30|run \$here/hostile_option.play|\"Battle Time Scale\" holds 1e\\+30"
    "a pan speed that no float beats|set_option 'PanSpeedMod' 3e38|run \$here/hostile_option.play|\"PanSpeedMod\" holds 3e\\+38"
    "a battle that stands still|set_option 'Battle Time Scale' 0.0|run \$here/hostile_option.play|\"Battle Time Scale\" holds 0"
    "a table that lost its key|sqlite3 \"\$file\" 'CREATE TABLE t AS SELECT * FROM prefs; DROP TABLE prefs; ALTER TABLE t RENAME TO prefs'|scenes|backup has been restored"
    "a link to nowhere|rm \"\$file\" && ln -s nowhere \"\$file\"|scenes|backup has been restored"
    "a link to itself|rm \"\$file\" && ln -s saves.sqlite \"\$file\"|scenes|backup has been restored"
    "a battle with fewer than no tiles|in_battle && sqlite3 \"\$file\" \"UPDATE file_prefs SET value = -1 WHERE key = 'Slot 0 Snapshot Tile Count'\"|run \$here/hostile_continue.play|the battle in progress could not be read"
    "a battle with the enemy alone|in_battle && sqlite3 \"\$file\" \"UPDATE file_prefs SET value = 1 WHERE key LIKE 'Slot 0 Tile % Unit Faction ID'\"|run \$here/hostile_continue.play|the battle in progress could not be read"
    "heroes of a class in no text|in_battle && sqlite3 \"\$file\" \"UPDATE prefs SET value = CAST(x'c328204669676874' AS TEXT) WHERE key LIKE 'Slot 0 Unit_ Class'\"|run \$here/hostile_load.play|the battle in progress could not be read"
    "a file-size limit|ulimit -f \$((\$(stat -c %s \"\$file\") / 1024 + 4))|run \$here/hostile_limit.play|could not be saved"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what spoil command expected <<<"$entry"
    fresh_saves || { echo "$what: no saves to spoil" && failed=1 && continue; }
    # Run in a subshell, so that a limit holds for this case alone.
    output=$( (eval "$spoil" && eval "timeout 300 \"\$playtest\" --data-dir \"\$saves\" $command") 2>&1)
    status=$?
    problem=""
    grep -Eq "$expected" <<<"$output" || problem="missing: $expected"
    ((status == 0)) || problem="ended with $status"
    if [[ -n $problem ]]; then
        echo "$what FAILED: $problem"
        grep -v '^ALSA' <<<"$output" | tail -n 10
        failed=1
    else
        echo "$what: $(tail -n 1 <<<"$output" | cut -c 1-100)"
    fi
done
exit $failed
