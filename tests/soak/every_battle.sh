#!/usr/bin/env bash
# Lets the bot play every SHARDS-th battle, starting at SHARD, and fails if one of them ends in a fault.
# Usage: every_battle.sh PLAYTEST SHARD SHARDS [playtest options...]
set -uo pipefail
playtest=$1 shard=$2 shards=$3
shift 3

listing=$("$playtest" scenes | tail -n 1) || { echo "could not list the scenes"; exit 1; }
mapfile -t battles < <(sed -e 's/.*"battles": \[//' -e 's/\].*//' <<<"$listing" | grep -o '"[^"]*"' | tr -d '"')
((${#battles[@]})) || { echo "no battles listed"; exit 1; }

failed=0 played=0
for ((i = shard; i < ${#battles[@]}; i += shards)); do
    battle=${battles[i]}
    if result=$("$playtest" "$@" battle "$battle" 2>&1); then
        played=$((played + 1))
        echo "$battle: $(tail -n 1 <<<"$result")"
    else
        failed=$((failed + 1))
        echo "$battle FAILED:"
        tail -n 20 <<<"$result"
    fi
done
echo "$played passed, $failed failed"
((failed == 0))
