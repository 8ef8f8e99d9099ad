/*
 * Answers who belongs to whom, who is near and who can be seen, by filtering the live registry
 * into new lists. IsPlayerSide and AreHostile decide the sides, and the hostile and ally lists
 * build on them. Distances go through IsWithin, which counts steps along a path, while sight goes
 * through the grid's line-of-sight test. Nothing here changes a unit, a tile or a faction.
 */
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {

namespace {

// Keeps the order of the input and returns a separate list, so a caller may kill or add units
// while walking the result.
template <class Test> UnitList Those(const UnitList& units, Test passes) {
    UnitList chosen;
    for (const Ref<UnitQN> unit : units) {
        if (passes(*unit)) chosen.push_back(unit);
    }
    return chosen;
}

// A unit without a tile is near nobody. The cut-off allows one tile more than asked: with 3 steps
// and a tile size of 2, anything beyond 8 is rejected without a search. A negative path distance
// also counts as out of reach, even when the tiles lie close together.
bool IsWithin(Ref<Tile> from, Ref<Tile> to, int steps) {
    if (!from || !to) return false;
    // No path is shorter than the straight line, which saves most of the searches.
    if (DistanceBetween(from->pos, to->pos) > static_cast<float>(steps + 1) * GridManager::GetTileSize()) return false;
    const int distance = GridManager::Distance(from, to);
    return distance >= 0 && distance <= steps;
}

UnitList ThoseWithin(const UnitList& units, Ref<Tile> tile, int distance, bool includeUnitsIgnoredByAI) {
    return Those(units, [&](const UnitQN& unit) {
        return (includeUnitsIgnoredByAI || !unit.ignoredByAI) && IsWithin(tile, unit.occupiedTile, distance);
    });
}

} // namespace

bool UnitControl::IsPlayerSide(int factionID) {
    return factionID == kAllyFactionID || factionID == GameControlQN::GetPlayerFactionID();
}

// Two factions outside the player's side are hostile to each other as well, unless they share an
// ID.
bool UnitControl::AreHostile(int factionA, int factionB) {
    return factionA != factionB && !(IsPlayerSide(factionA) && IsPlayerSide(factionB));
}

UnitList UnitControl::GetAllUnitsOfFaction(int factionID) {
    return Those(GetAllUnit(), [=](const UnitQN& unit) { return unit.factionID == factionID; });
}

// All three tests are needed, because a unit that was summoned or has changed sides can carry the
// same faction ID as the party.
UnitList UnitControl::GetAllNonFactionSwitchedNonSpawnedPlayerUnitsOfFaction(int factionID) {
    return Those(GetAllUnitsOfFaction(factionID),
                 [](const UnitQN& unit) { return unit.isPartyMember && !unit.factionSwitched && !unit.spawnedInGame; });
}

UnitList UnitControl::GetAllHostile(int factionID) {
    return Those(GetAllUnit(), [=](const UnitQN& unit) { return AreHostile(factionID, unit.factionID); });
}

UnitList UnitControl::GetAllAllies(int factionID) {
    return Those(GetAllUnit(), [=](const UnitQN& unit) { return !AreHostile(factionID, unit.factionID); });
}

UnitList UnitControl::GetAllHostilesWithinDistance(Ref<UnitQN> srcUnit, int distance, bool includeUnitsIgnoredByAI) {
    return ThoseWithin(GetAllHostile(srcUnit->factionID), srcUnit->occupiedTile, distance, includeUnitsIgnoredByAI);
}

UnitList UnitControl::GetAllAlliesWithinDistance(Ref<UnitQN> srcUnit, int distance, bool includeUnitsIgnoredByAI) {
    return ThoseWithin(GetAllAllies(srcUnit->factionID), srcUnit->occupiedTile, distance, includeUnitsIgnoredByAI);
}

UnitList UnitControl::GetAllUnitsWithinDistance(Ref<Tile> tile, int distance) {
    return ThoseWithin(GetAllUnit(), tile, distance, true);
}

UnitList UnitControl::GetAllHostileWithinUnitSight(Ref<UnitQN> srcUnit) {
    return Those(GetAllHostile(srcUnit->factionID), [=](const UnitQN& hostile) {
        // Adjacency only selects which kind of invisibility applies: a foe hidden from ranged view
        // alone is still seen from the next tile, and one hidden from melee alone is seen from
        // afar.
        const bool adjacent = IsWithin(srcUnit->occupiedTile, hostile.occupiedTile, 1);
        if (adjacent ? hostile.invisibleVsMelee : hostile.invisibleVsRange) return false;
        return GridManager::IsInLOS(srcUnit->occupiedTile, hostile.occupiedTile);
    });
}

UnitList UnitControl::GetAllHostileWithinFactionSight(int factionID) {
    const UnitList hostiles = GetAllHostile(factionID);
    UnitList seen;
    for (const Ref<UnitQN> watcher : GetAllUnitsOfFaction(factionID)) {
        // Each bonus loses its fraction before the sum: a sight of 4 with bonuses of 1.6 and 1.7
        // gives 6, not 7.
        const int sight =
            watcher->GetUnitSight() + TruncateToInt(watcher->bonusSight) + TruncateToInt(watcher->GetTileSight());
        for (const Ref<UnitQN> hostile : hostiles) {
            if (GridManager::IsInLOS(watcher->occupiedTile, hostile->occupiedTile) &&
                IsWithin(watcher->occupiedTile, hostile->occupiedTile, sight)) {
                // No check for duplicates: two watchers who both see the same three foes yield six
                // entries, so count distinct units with care.
                seen.push_back(hostile);
            }
        }
    }
    return seen;
}

// The range is that of srcUnit but is measured from srcTile, so a move can be weighed before it is
// made. The result follows the order of the tiles, not of the registry.
UnitList UnitControl::GetHostileInRangeFromTile(Ref<Tile> srcTile, Ref<UnitQN> srcUnit, bool visibleOnly,
                                                bool includeIgnoredUnits) {
    UnitList targets;
    for (const Ref<Tile> tile : GridManager::GetTilesWithinRange(srcTile, srcUnit->GetUnitAttackRangeMin(),
                                                                 srcUnit->GetUnitAttackRangeMax())) {
        const Ref<UnitQN> unit = tile->unit;
        if (!unit || !AreHostile(srcUnit->factionID, unit->factionID)) continue;
        if (unit->ignoredByAI && !includeIgnoredUnits) continue;
        if (!visibleOnly || GridManager::IsInLOS(srcTile, tile)) targets.push_back(unit);
    }
    return targets;
}

Ref<UnitQN> UnitControl::GetNearestHostile(Ref<UnitQN> srcUnit) {
    // Compares bare IDs and not AreHostile, so for a unit of the player the computer-played ally
    // qualifies too.
    const auto isStranger = [=](const UnitQN& unit) { return unit.factionID != srcUnit->factionID; };
    return GetNearestHostileFromList(srcUnit, Those(GetAllUnit(), isStranger));
}

Ref<UnitQN> UnitControl::GetNearestHostileFromList(Ref<UnitQN> srcUnit, const UnitList& targets) {
    // std::ranges::min must not be given an empty range, hence the early return. Among equally
    // near targets the first in the list wins. The source and each target must stand on a tile,
    // since their positions are read unchecked.
    if (targets.empty()) return nullptr;
    return std::ranges::min(targets, {}, [=](Ref<UnitQN> target) {
        return DistanceBetween(srcUnit->occupiedTile->pos, target->occupiedTile->pos);
    });
}

// The unit's own faction is included without a sight test, so a target from that faction in line
// of sight appears twice.
UnitList UnitControl::GetUnitInLOSFromList(Ref<UnitQN> srcUnit, const UnitList& targets) {
    UnitList seen = GetAllUnitsOfFaction(srcUnit->factionID);
    for (const Ref<UnitQN> target : targets) {
        if (GridManager::IsInLOS(srcUnit->occupiedTile, target->occupiedTile)) seen.push_back(target);
    }
    return seen;
}

std::string UnitControl::GetFactionIcon(int ID) {
    // GetFaction reads through instance, so without a registry it must not be called.
    const std::shared_ptr<Faction> faction = instance ? GetFaction(ID) : nullptr;
    return faction ? faction->icon : "";
}

Color UnitControl::GetFactionColor(int ID) {
    const std::shared_ptr<Faction> faction = instance ? GetFaction(ID) : nullptr;
    return faction ? faction->color : kWhite;
}

} // namespace sixfold
