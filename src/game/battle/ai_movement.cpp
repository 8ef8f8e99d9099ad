#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/ai_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/grid/a_star.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {

namespace {

constexpr int kLowHealthDivisor = 3;
constexpr int kDyingDivisor = 10;
constexpr float kLowMorale = 0.2F;
/// A shooter feels threatened by anyone this near.
constexpr int kThreatDistance = 3;

bool HasPlayerFallen() {
    const std::shared_ptr<Faction> player = UnitControl::GetFaction(GameControlQN::GetPlayerFactionID());
    return player && player->defeated;
}

/// Once the player has nobody left, the ally and the enemy fight it out: two sides that both wait would wait for ever.
AIStance Stance() { return HasPlayerFallen() ? AIStance::Active : AIManager::GetAIStance(); }

/// Whether a target in range counts only where the unit can see it. Behind a wall a hostile is in range and the wall
/// is full cover from it, so a unit likes to wait there for a shot that never comes. The heroes come round the wall
/// sooner or later; without them, two that wait on either side of it would wait for ever.
bool NeedsAShot() { return HasPlayerFallen(); }

/// Leaves on the tile whom the unit could attack from there.
const UnitList& NoteTargets(Ref<Tile> tile, Ref<UnitQN> unit, bool visibleOnly, bool includeIgnored) {
    return tile->AIHostileList = UnitControl::GetHostileInRangeFromTile(tile, unit, visibleOnly, includeIgnored);
}

const UnitList& NoteKnownTargets(Ref<Tile> tile, Ref<UnitQN> unit) {
    return NoteTargets(tile, unit, GameControlQN::EnableFogOfWar(), false);
}

/// Against how many of its noted targets the tile gives cover.
int CountCovered(const Tile& tile) {
    const auto isCovered = [&](Ref<UnitQN> hostile) {
        return tile.GetCoverType(hostile->object().Position()) != CoverType::None;
    };
    return static_cast<int>(std::ranges::count_if(tile.AIHostileList, isCovered));
}

bool IsFullyCovered(const Tile& tile) { return CountCovered(tile) == Count(tile.AIHostileList); }

template <class Test> Ref<Tile> PickRandom(const TileList& tiles, Test passes) {
    TileList chosen;
    std::ranges::copy_if(tiles, std::back_inserter(chosen), [&](Ref<Tile> tile) { return passes(*tile); });
    return chosen.empty() ? nullptr : Random::Pick(chosen);
}

/// With a target in range but no cover against it, a sound unit mostly stands and a shaken one mostly moves.
bool StandsItsGround(const UnitQN& unit) {
    if (!GameControlQN::EnableCover() || IsFullyCovered(*unit.occupiedTile)) return true;
    const bool oneInFour = Random::Range(0, 4) == 0;
    return unit.onLowHealth || unit.onLowMorale ? oneInFour : !oneInFour;
}

UnitList KnownHostiles(const UnitQN& unit) {
    UnitList known = GameControlQN::EnableFogOfWar() ? UnitControl::GetAllHostileWithinFactionSight(unit.factionID)
                                                     : UnitControl::GetAllHostile(unit.factionID);
    std::erase_if(known, [](Ref<UnitQN> hostile) { return hostile->ignoredByAI; });
    return known;
}

/// The unit keeps enough action points for an attack, unless it is a melee fighter that could reach nobody that way.
TileList ReachableTiles(Ref<UnitQN> unit) {
    TileList tiles = GridManager::GetWalkableTilesWithinRange(unit->occupiedTile, unit->GetUnitMoveRangeWithAttack());
    const auto hasTarget = [=](Ref<Tile> tile) {
        return !UnitControl::GetHostileInRangeFromTile(tile, unit, false).empty();
    };
    if (unit->attackMode != AttackMode::Melee || std::ranges::any_of(tiles, hasTarget)) return tiles;
    return GridManager::GetWalkableTilesWithinRange(unit->occupiedTile, unit->GetMoveRange());
}

/// The best covered of the tiles that have a target in range; null when none has.
Ref<Tile> PickAttackTile(Ref<UnitQN> unit, const TileList& reachable) {
    TileList attackTiles;
    for (const Ref<Tile> tile : reachable) {
        if (!NoteTargets(tile, unit, NeedsAShot(), GameControlQN::EnableFogOfWar()).empty())
            attackTiles.push_back(tile);
    }
    if (attackTiles.empty()) return nullptr;

    if (GameControlQN::EnableCover()) {
        if (const Ref<Tile> tile = PickRandom(attackTiles, IsFullyCovered)) return tile;
        if (const Ref<Tile> tile = PickRandom(attackTiles, [](const Tile& t) { return CountCovered(t) > 0; }))
            return tile;
        if (const Ref<Tile> tile = PickRandom(attackTiles, [](const Tile& t) { return t.GotCover(); })) return tile;
    }
    return Random::Pick(attackTiles);
}

Ref<Tile> NearestTileOf(const UnitList& hostiles, Ref<Tile> from) {
    Ref<Tile> nearest;
    int least = std::numeric_limits<int>::max();
    for (const Ref<UnitQN> hostile : hostiles) {
        const int distance = GridManager::Distance(from, hostile->occupiedTile);
        if (distance < 0 || distance >= least) continue;
        least = distance;
        nearest = hostile->occupiedTile;
    }
    return nearest;
}

Ref<Tile> RetreatToCover(Ref<UnitQN> unit) {
    return AIManager::FindSafeSpotInRange(unit, Random::Range(1, unit->movementRange));
}

/// A shooter stays where it has a safe shot, and backs off from those who come too close.
Ref<Tile> AdjustForShooter(Ref<UnitQN> unit, Ref<Tile> destination) {
    const bool inCover = AIManager::isUnitInCoverFromAllEnemies(unit);
    const bool hasShot = !UnitControl::GetVisibleHostileInRangeFromTile(unit->occupiedTile, unit, false).empty();
    const bool threatened = AIManager::EnemiesNearby(unit, kThreatDistance, false) > 0;

    if (hasShot && (inCover || (!threatened && !unit->onLowMorale))) destination = unit->occupiedTile;
    const bool flees = threatened && unit->onLowMorale;
    if (flees || AIManager::EnemiesAdjacent(unit) > 0) {
        Log::Debug(flees ? "MOVING AWAY BECAUSE ENEMY ARE NEARBY AND IM ON LOW MORALE"
                         : "MOVING AWAY BECAUSE ENEMY ARE RIGHT NEXT TO ME");
        destination = RetreatToCover(unit);
    }
    if (AIManager::EnemiesAdjacentToTile(destination, unit) > 0) destination = RetreatToCover(unit);
    return destination;
}

/// A long weapon strikes from where it cannot be struck back.
Ref<Tile> AdjustForReachFighter(Ref<UnitQN> unit, Ref<Tile> destination) {
    Log::Debug("RETREATING AS A SPEARMAN OUT OF COUNTER ATTACK RANGE");
    if (AIManager::EnemiesAdjacentToTile(destination, unit) == 0) return destination;
    Log::Debug("Spearman has enemy next to him");
    if (!unit->onLowMorale) destination = AIManager::FindPositionWithoutAdjacentEnemy(destination, unit);
    Log::Debug("NEW DESTINATION TILE FOR SPEARMAN IS: " + destination->object().name);
    return destination;
}

/// A step would cost the action points for the blow that it can strike from here.
bool MustStrikeInPlace(Ref<UnitQN> unit) {
    return unit->attackMode == AttackMode::Melee && unit->GetAttackDisabled() == 0 &&
           GameControlQN::instance->battleMode == 1 && unit->GetAPCostAttack() >= unit->AP &&
           AIManager::EnemiesAdjacent(unit) > 0;
}

} // namespace

void AIManager::AssessUnit(Ref<UnitQN> unit) {
    IsShooter(unit);
    IsReachFighter(unit);
    RefreshHealth(unit);
    RefreshMorale(unit);
}

void AIManager::IsShooter(Ref<UnitQN> unit) {
    unit->prefersShooting =
        unit->attackMode != AttackMode::Melee && unit->GetRangeDamageMax() >= unit->GetMeleeDamageMax();
}

void AIManager::IsReachFighter(Ref<UnitQN> unit) { unit->isReachFighter = unit->attackRangeMelee > 1; }

void AIManager::RefreshHealth(Ref<UnitQN> unit) { unit->onLowHealth = unit->HP <= unit->fullHP / kLowHealthDivisor; }

void AIManager::RefreshMorale(Ref<UnitQN> unit) { unit->onLowMorale = unit->courage < kLowMorale; }

void AIManager::RefreshCurrentAIStatus(Ref<UnitQN> unit) {
    if (unit->HP >= unit->fullHP / kDyingDivisor) return;
    Log::Debug("Unit on Low Health - activating low health flag");
    unit->onLowHealth = true;
}

Ref<Tile> AIManager::ChooseDestination(Ref<UnitQN> unit) {
    const bool liesInWait = Stance() == AIStance::Trigger && !unit->triggered;
    Ref<Tile> destination = liesInWait ? nullptr : Analyse(unit);

    if (unit->prefersShooting) destination = AdjustForShooter(unit, destination);
    else if (unit->isReachFighter) destination = AdjustForReachFighter(unit, destination);

    const bool isRooted = unit->IsStunned() || unit->GetMovementDisabled() > 0;
    if (isRooted) Log::Debug("AI is stunned or cannot move");
    return isRooted || MustStrikeInPlace(unit) ? unit->occupiedTile : destination;
}

Ref<Tile> AIManager::Analyse(Ref<UnitQN> unit) {
    const Ref<Tile> here = unit->occupiedTile;
    const bool hasTargets =
        !(NeedsAShot() ? NoteTargets(here, unit, true, false) : NoteKnownTargets(here, unit)).empty();
    if (hasTargets && StandsItsGround(*unit)) return here;

    std::erase_if(unit->attackerList,
                  [](const Attacker& attacker) { return !attacker.unit || attacker.unit->IsDestroyed(); });
    const bool passive = Stance() == AIStance::Passive;
    const UnitList known = KnownHostiles(*unit);
    if (known.empty() && !unit->attackerList.empty()) return unit->attackerList.front().unit->occupiedTile;
    if (known.empty() && passive) return here;

    const TileList reachable = ReachableTiles(unit);
    if (const Ref<Tile> attackTile = PickAttackTile(unit, reachable)) return attackTile;
    if (const Ref<UnitQN> attacker = unit->GetNearestAttacker()) return attacker->occupiedTile;
    if (passive) return nullptr;
    if (!known.empty()) return NearestTileOf(known, here);
    return reachable.empty() ? nullptr : Random::Pick(reachable);
}

bool AIManager::isUnitInCoverFromAllEnemies(Ref<UnitQN> unit) {
    if (!unit || NoteKnownTargets(unit->occupiedTile, unit).empty()) return true;
    if (!IsFullyCovered(*unit->occupiedTile)) return false;
    Log::Debug("Staying put because I'm safe from all hostiles");
    return true;
}

int AIManager::EnemiesAdjacent(Ref<UnitQN> unit) { return unit ? EnemiesAdjacentToTile(unit->occupiedTile, unit) : 0; }

int AIManager::EnemiesAdjacentToTile(Ref<Tile> destTile, Ref<UnitQN> unit) {
    if (!destTile || !unit) return 0;
    const auto holdsStranger = [=](Ref<Tile> tile) { return tile->unit && tile->unit->factionID != unit->factionID; };
    return static_cast<int>(std::ranges::count_if(destTile->neighbours, holdsStranger));
}

int AIManager::EnemiesNearby(Ref<UnitQN> unit, int distance, bool includeUnitsIgnoredByAI) {
    return Count(UnitControl::GetAllHostilesWithinDistance(unit, distance, includeUnitsIgnoredByAI));
}

Ref<Tile> AIManager::FindSafeSpotInRange(Ref<UnitQN> unit, int distance) {
    return FindSafeSpotFromDestination(unit->occupiedTile, distance, unit);
}

Ref<Tile> AIManager::FindSafeSpotFromDestination(Ref<Tile> dest, int distance, Ref<UnitQN> unit) {
    for (const Ref<Tile> tile : GridManager::GetWalkableTilesWithinRange(dest, distance)) {
        if (!tile->GotCover() || NoteKnownTargets(tile, unit).empty() || !IsFullyCovered(*tile)) continue;
        Log::Debug("This is a safe spot that is in cover from all visible enemies");
        return tile;
    }
    return dest;
}

Ref<Tile> AIManager::FindPositionWithoutAdjacentEnemy(Ref<Tile> dest, Ref<UnitQN> movingUnit) {
    for (const Ref<Tile> tile : GridManager::GetWalkableTilesWithinRange(dest, 1)) {
        if (EnemiesAdjacentToTile(tile, movingUnit) > 0) continue;
        Log::Debug("FOUND GOOD TILE POSITION:" + tile->object().name);
        return tile;
    }
    Log::Debug("DID NOT FIND A SAFE TILE WITHOUT ADJACENT ENEMY");
    return dest;
}

bool AIManager::CheckEncounterOnPath(Ref<Tile> srcTile, Ref<Tile> targetTile) {
    const UnitList heroes = UnitControl::GetAllUnitsOfFaction(kHeroFactionID);
    for (const Ref<Tile> step : AStar::SearchWalkableTile(srcTile, targetTile)) {
        for (const Ref<UnitQN> hero : heroes) {
            if (GridManager::IsInLOS(step, hero->occupiedTile) &&
                GridManager::Distance(step, hero->occupiedTile) <= hero->GetSight()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace sixfold
