#!/usr/bin/env bash
# Breaks a copy of the content in one way at a time, as a designer might, and expects `playtest check` to name each
# mistake in a few lines with its file and line, instead of passing or failing in every level at once.
# Usage: broken_content.sh PLAYTEST CONTENT
set -uo pipefail
playtest=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
# what | how to break the copy (run in it) | a line the check must print | the most lines it may print
cases=(
    "no input file|rm input.yaml|inputs: there is no input entry at all, and the game asks for [0-9]+: BattleMenu|14"
    "one binding deleted|sed -i '/^input End Turn:/d' input.yaml|input.yaml:[0-9]+: the game asks for the input 'End Turn', which is not bound|1"
    "a shortcut's binding deleted|sed -i '/^input Skill Book:/d' input.yaml|interface.yaml:[0-9]+: .*Skill Book Button: there is no input 'Skill Book'|1"
    "an emptied table|: >units/tables.yaml|units/tables.yaml:1: the file holds no entries|2"
    "the table's template missing|: >units/tables.yaml|the game needs the template 'DamageArmorList'|2"
    "emptied tiles|: >board/tiles.yaml|board/tiles.yaml:1: the file holds no entries|5"
    "emptied obstacles|: >board/obstacles.yaml|the game needs the template 'ScenePrefab/HexCoverHalf'|5"
    "a negative repeat|sed -i 's#{repeat: 6, base: Slots/Hero}#{repeat: -2, base: Slots/Hero}#' scenes/slots.yaml|scenes/slots.yaml:[0-9]+: repeat is -2, not 0 to 1000|1"
    "a huge repeat|sed -i 's#{repeat: 6, base: Slots/Hero}#{repeat: 100000000, base: Slots/Hero}#' scenes/slots.yaml|scenes/slots.yaml:[0-9]+: repeat is 100000000|1"
    "a range written backwards|sed -i 's/HPDamage 5[.][.]8, Stun/HPDamage 8..-5, Stun/' abilities/heroes.yaml|abilities/heroes.yaml:[0-9]+: the range 8..-5 runs backwards|1"
    "a model with endless copies|sed -i 's/sides: 4, copies: 28,/sides: 4, copies: 100000000,/' props/furniture.yaml|props/furniture.yaml:[0-9]+: 100000000 is not within 0..256|2"
    "scenery strewn without end|sed -i 's/density: 9, distance: \[0.05, 12\]/density: 9, distance: [0.05, 100000]/' biomes/places.yaml|biomes/places.yaml:[0-9]+: scenery can lie no further than 200|2"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what breakage expected most <<<"$entry"
    rm -rf "$work/content" && cp -r "$content" "$work/content"
    if ! (cd "$work/content" && eval "$breakage") || diff -rq "$content" "$work/content" >/dev/null; then
        echo "$what: could not break the copy"
        failed=1
        continue
    fi
    output=$(timeout 120 "$playtest" check --content "$work/content" 2>&1)
    lines=$(grep -vc '^{' <<<"$output")
    problem=""
    grep -Eq "$expected" <<<"$output" || problem="missing: $expected"
    grep -q '"errors": 0' <<<"$output" && problem="no errors"
    grep -q 'null reference' <<<"$output" && problem="a null reference instead of the mistake"
    ((lines > most)) && problem="$lines lines, more than $most"
    if [[ -n $problem ]]; then
        echo "$what FAILED: $problem"
        head -n 20 <<<"$output"
        failed=1
    else
        echo "$what: $(tail -n 1 <<<"$output")"
    fi
done
exit $failed
