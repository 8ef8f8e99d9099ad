/*
 * Takes a unit out of play. Die makes the immediate changes and starts the Destroyed routine,
 * which spreads the rest over several waits: linked units, fall, explosion, objective item,
 * corpse, loot and kill count. These steps share occupiedTile, which stays set after the tile has
 * let go of the unit, because explosion, item and loot all need the place of death. It is dropped
 * at the very end.
 */
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/render/particle_system.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/objective_manager.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/grid/utility.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

constexpr float kFallTime = 1;
constexpr float kCorpseSinkDepth = 0.0375F;
constexpr float kDefaultLowerSpeed = 0.1F;
constexpr int kOneDropIn = 5;
constexpr Vec3 kOutOfSight{0, 999999, 0};

void Lower(Ref<Object> object, float depth) { object->SetPosition(object->Position() - Vec3{0, depth, 0}); }

bool IsFree(Ref<Tile> tile) { return tile->IsOpenGround() && !tile->collectible; }

// Breadth-first search over walkable neighbours, so the result is the fewest steps away, and the
// start wins if it is free. The list is both the queue and the record of visited tiles; it grows
// inside the loop, which is why the loop uses an index and copies the tile out. Returns null when
// no connected tile is free.
Ref<Tile> NearestFreeTile(Ref<Tile> from) {
    TileList reached{from};
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const Ref<Tile> tile = reached[next];
        if (IsFree(tile)) return tile;
        for (const Ref<Tile> neighbour : tile->neighbours) {
            if (neighbour->walkable && std::ranges::count(reached, neighbour) == 0) reached.push_back(neighbour);
        }
    }
    return nullptr;
}

// IsFactionStillActive takes a position in allFactionList, not an ID: with IDs 3 and 7 in the
// list, 7 becomes 1.
bool IsFactionActive(int factionID) {
    const auto& factions = UnitControl::instance->allFactionList;
    const auto found =
        std::ranges::find_if(factions, [&](const auto& faction) { return faction->factionID == factionID; });
    return UnitControl::IsFactionStillActive(static_cast<int>(found - factions.begin()));
}

/// Kills count towards the favour of a command point; a leader counts for several.
void CountKill(const UnitQN& victim) {
    if (!UnitControl::AreHostile(GameControlQN::GetPlayerFactionID(), victim.factionID)) return;
    // Range leaves out its upper bound, so a leader counts for 2 to 5 kills.
    GameControlQN::instance->unitsKilledInTurn += victim.isLeader ? Random::Range(2, 6) : 1;
    if (PerkManagerQN::instance) {
        PerkManagerQN::CheckForFavour();
    } else {
        Log::Debug("Error - Permanager is null");
    }
}

} // namespace

void UnitQN::Die() {
    died_ = true;
    HP = 0;
    // Raised while the tile still refers to this unit, so listeners can find it there.
    onUnitDestroyedE.Raise(this);
    if (occupiedTile && occupiedTile->unit == Ref<UnitQN>(this)) occupiedTile->ClearUnit();
    StartRoutine(Destroyed());
}

Routine UnitQN::Destroyed() {
    if (lowerOnDeath) {
        // A speed of 0 means unset: a slide value of 2 then lowers each part by 0.2.
        if (lowerDeathSpeed == 0) lowerDeathSpeed = kDefaultLowerSpeed;
        for (const Ref<Object> part : obsToLower) Lower(part, slideDownValueOnDeath * lowerDeathSpeed);
    }
    co_await Seconds(kFallTime);

    UIWidgets::AddLogMessage(trimmedUnitName + " was destroyed.");
    if (const Ref<UIWidgets> hub = UIWidgets::instance; hub && hub->hoverTileUnit == Ref<UnitQN>(this))
        hub->HideTileHoverBox();
    ReleaseLinkedUnits();
    if (!UnitControl::HideUnitWhenKilled()) Lower(object(), kCorpseSinkDepth);
    ShowFall();
    if (explodeOnDeath) Explode();
    // The battle may be saved while the corpse still fades, and must not be saved without the item.
    DropObjectiveItem();
    co_await Seconds(killedTime + 0.1F);

    // Off the unit layers, neither the pointer nor a line of sight finds the corpse.
    object().layer = 0;
    if (UnitControl::HideUnitWhenKilled() || dontRotate || alwaysHideCorpse) {
        co_await Seconds(hideCorpseTime);
        object().SetPosition(kOutOfSight);
    } else {
        if (unitIndicator) unitIndicator->object().SetActive(false);
        if (isBleeder)
            PlaceEffect(Templates::Find("InstantiatedEffects/Blood Obj"), object().Position() + Vec3{0, 0.1F, 0});
    }
    // killedTime cancels out against the wait above: without the hiding branch the routine takes
    // destroyEffectDuration + 1.35 seconds in all, as long as this wait is not negative.
    co_await Seconds(destroyEffectDuration - killedTime + 0.25F);

    DropLoot();
    CountKill(*this);
    deathFinished = true;
    if (UnitControl::DestroyUnitObject()) {
        Destroy(object());
    } else {
        if (occupiedTile && occupiedTile->unit == Ref<UnitQN>(this)) occupiedTile->ClearUnit();
        occupiedTile = nullptr;
    }
}

// Finds the linked units by name within this unit's own faction, then hits them with the backlash
// and may hand them to another faction. The list is complete before anyone changes sides, since a
// change would alter the faction being searched.
void UnitQN::ReleaseLinkedUnits() {
    linkedUnits.clear();
    for (const std::string& name : linkedUnitNames) {
        for (const Ref<UnitQN> unit : UnitControl::GetAllUnitsOfFaction(factionID)) {
            if (unit->unitName == name) linkedUnits.push_back(unit);
        }
    }
    if (linkedUnits.empty()) return;

    if (linkUnitAbilityIdOnDeath != 0) {
        if (const AbilityPtr backlash = AbilityManagerQN::GetUnitAbility(linkUnitAbilityIdOnDeath)) {
            for (const Ref<UnitQN> unit : linkedUnits) {
                // Each unit gets its own clone, so their countdowns run apart.
                unit->ApplyAbility(backlash->Clone());
                ShowPlainText("Linked Damage");
                if (IsVisibleToPlayer()) PlaceEffect(backlash->effectUse, unit->object().Position());
            }
        } else {
            Log::Debug("ERROR - Linked ability is Null");
        }
    }
    if (!switchLinkedUnitsFactionOnDeath || !IsFactionActive(factionToSwithUnitsToOnDeath)) return;
    for (const Ref<UnitQN> unit : linkedUnits) {
        if (!unit->IsDestroyed()) UnitControl::ChangeUnitFaction(unit, factionToSwithUnitsToOnDeath);
    }
}

void UnitQN::Explode() {
    if (!occupiedTile) return;
    for (const Ref<Tile> tile : GridManager::GetTilesWithinRange(occupiedTile, explodeRadius)) {
        // Die has already cleared this unit from its tile, so the blast passes it by. The + 1
        // makes the maximum damage reachable.
        if (tile->unit) tile->unit->TakeBlast(Random::Range(explodeOnDeathMinDamage, explodeOnDeathMaxDamage + 1));
    }
}

void UnitQN::DropLoot() {
    if (!spawnCollectibleUponDestroyed || IsOfPlayerFaction() || !occupiedTile) return;
    // A container drops unless a collectible already lies here, which may be the objective item
    // dropped earlier. Other units drop one time in five and also need open ground.
    const bool drops =
        isContainer ? !occupiedTile->collectible : Random::Range(0, kOneDropIn) == 0 && IsFree(occupiedTile);
    if (const Ref<CollectibleQN> loot = drops ? RandomLoot() : nullptr)
        GridManager::InsertCollectible(loot, occupiedTile);
}

void UnitQN::DropObjectiveItem() {
    // The flag is cleared at once, so a second call drops nothing, even if the first found no
    // tile.
    if (!std::exchange(carryingObjectiveItem, false)) return;
    Utility::SetActive(objectiveItemIndicatorObj, false);
    const Ref<ObjectiveManager> objectives = ObjectiveManager::instance;
    const Ref<Tile> tile = occupiedTile ? NearestFreeTile(occupiedTile) : nullptr;
    if (!tile || !objectives || !objectives->itemToRetrieve) return;
    GridManager::InsertCollectible(objectives->itemToRetrieve, tile);
    ShowMessageOverUnit("Objective Dropped", kWhite);
}

int UnitQN::remainingSameUnitsOnField() const {
    const auto sameName = [this](Ref<UnitQN> unit) { return unit->unitName == unitName; };
    return static_cast<int>(std::ranges::count_if(UnitControl::GetAllUnit(), sameName));
}

} // namespace sixfold
