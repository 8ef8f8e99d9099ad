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
    "a mixin like itself|sed -i 's/^mixin Hero: {like: Person,/mixin Hero: {like: [Person, Hero],/' units/heroes.yaml|units/heroes.yaml:3: the mixin 'Hero' is like itself|2"
    "two mixins like each other|sed -i 's/^mixin Gunner: {/mixin Gunner: {like: Fighter, /' units/bodies.yaml|units/[a-z]+.yaml:[0-9]+: the mixin '[A-Za-z]+' is like itself|4"
    "copies of copies|printf 'template Grid:\\n  children:\\n    Row \$i:\\n      repeat: 1000\\n      children: {Cell \$i: {repeat: 1000}}\\n' >>scenes/slots.yaml|scenes/slots.yaml:[0-9]+: 1000 copies within 1000 copies around them|1"
    "aliases of aliases|python3 -c \"print('template Bomb:\\n  bomb: {l0: &l0 [' + ', '.join(['x'] * 10) + ']' + ''.join(f', l{i}: &l{i} [' + ', '.join([f'*l{i - 1}'] * 10) + ']' for i in range(1, 12)) + '}')\" >>scenes/slots.yaml|scenes/slots.yaml:[0-9]+: the entry holds more than 1000000 values|1"
    "a huge value|python3 -c \"print('template Huge: {Widget: {anchor: ' + 'w' * 10000000 + '}}')\" >>scenes/slots.yaml|scenes/slots.yaml:[0-9]+: .* characters|1"
    "a misspelt key|sed -i 's/^unit Freeblade: {like: \[Ally, Swordsman\], fullHP:/unit Freeblade: {like: [Ally, Swordsman], fullHPP:/' units/allies.yaml|units/allies.yaml:12: 'fullHP' is missing; is .*'fullHPP' meant for it|3"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what breakage expected most <<<"$entry"
    rm -rf "$work/content" && cp -r "$content" "$work/content"
    if ! (cd "$work/content" && eval "$breakage") || diff -rq "$content" "$work/content" >/dev/null; then
        echo "$what: could not break the copy"
        failed=1
        continue
    fi
    started=$SECONDS
    output=$(timeout 120 "$playtest" check --content "$work/content" 2>&1)
    lines=$(grep -vc '^{' <<<"$output")
    problem=""
    ((SECONDS - started > 60)) && problem="the check took $((SECONDS - started)) s"
    ((${#output} > 20000)) && problem="${#output} characters of output"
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
# Mistakes of no consequence, which the check lets pass.
rm -rf "$work/content" && cp -r "$content" "$work/content"
printf '\xEF\xBB\xBF' | cat - "$content/units/heroes.yaml" >"$work/content/units/heroes.yaml"
if output=$("$playtest" check --content "$work/content" 2>&1) && grep -q '"errors": 0' <<<"$output"; then
    echo "a byte-order mark: $(tail -n 1 <<<"$output")"
else
    echo "a byte-order mark FAILED:"
    head -n 20 <<<"$output"
    failed=1
fi
exit $failed
