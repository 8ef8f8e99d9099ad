#!/usr/bin/env bash
# Lets the bot play every SHARDS-th battle, starting at SHARD, and fails if one of them ends in a fault.
# Usage: every_battle.sh PLAYTEST SHARD SHARDS [options of `playtest battle`...]
# PLAYTEST may carry options of its own: PLAYTEST="build/release/playtest --seed 4". With INTERRUPT_ONE_IN=N, one
# battle in N, drawn at random, is killed after one to four of the player's turns and continued.
set -uo pipefail
read -ra playtest <<<"$1"
listing=$("$(dirname "$0")/../../scripts/battles" "$1") || { echo "could not list the scenes"; exit 1; }
battles=()
[[ -z $listing ]] || mapfile -t battles <<<"$listing"
((${#battles[@]})) || { echo "no battles listed"; exit 1; }
shard=$2 shards=$3
shift 3

failed=0 played=0
for ((i = shard; i < ${#battles[@]}; i += shards)); do
    battle=${battles[i]}
    interrupt=()
    if ((${INTERRUPT_ONE_IN:-0} > 0 && RANDOM % INTERRUPT_ONE_IN == 0)); then
        interrupt=(--interrupt $((1 + RANDOM % 4)))
    fi
    if result=$("${playtest[@]}" battle "$battle" "$@" "${interrupt[@]}" 2>&1); then
        played=$((played + 1))
        echo "$battle ${interrupt[*]}: $(tail -n 1 <<<"$result")"
    else
        failed=$((failed + 1))
        echo "$battle FAILED:"
        tail -n 20 <<<"$result"
    fi
done
echo "$played passed, $failed failed"
((failed == 0))
