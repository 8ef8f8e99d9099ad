#include "game/battle/standstill.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/objective_manager.h"
#include "game/battle/unit_control.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

constexpr int kNotYetSeen = -1;
/// More steps than any board has.
constexpr int kNowhereNear = 1000;

bool IsOnTheBoard(const UnitQN& unit) { return !unit.IsDestroyed() && unit.occupiedTile; }

UnitList PlayersSide() {
    UnitList side = UnitControl::GetAllAllies(GameControlQN::GetPlayerFactionID());
    std::erase_if(side, [](Ref<UnitQN> unit) { return !IsOnTheBoard(*unit); });
    return side;
}

/// The tiles that the objective sends the player's side to, beside its foes.
TileList GoalTiles() {
    const Ref<ObjectiveManager> objective = ObjectiveManager::instance;
    if (!objective || !objective->hasSpecialObjective) return {};
    switch (objective->winObj) {
    case WinObjective::getToTile:
    case WinObjective::escortToTile:
    case WinObjective::retrieveItem: return objective->exitTile ? TileList{objective->exitTile} : TileList{};
    case WinObjective::pickUpItem: {
        TileList holding;
        for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
            if (tile->collectible && objective->IsItemToPickUp(*tile->collectible)) holding.push_back(tile);
        }
        return holding;
    }
    default: return {};
    }
}

/// Steps from the unit to its nearest foe or goal tile, walls aside.
int Approach(const UnitQN& unit, const UnitList& foes, const TileList& goals) {
    int nearest = kNowhereNear;
    for (const Ref<UnitQN> foe : foes)
        nearest = std::min(nearest, GridManager::Distance(unit.occupiedTile, foe->occupiedTile));
    for (const Ref<Tile> goal : goals) nearest = std::min(nearest, GridManager::Distance(unit.occupiedTile, goal));
    return nearest;
}

/// Each unit of the player's side remembers how near it has come; true when one has come nearer than ever before.
bool HasAnyoneComeNearer() {
    UnitList foes = UnitControl::GetAllHostile(GameControlQN::GetPlayerFactionID());
    std::erase_if(foes, [](Ref<UnitQN> unit) { return !IsOnTheBoard(*unit); });
    const TileList goals = GoalTiles();
    bool nearer = false;
    for (const Ref<UnitQN> unit : PlayersSide()) {
        const int now = Approach(*unit, foes, goals);
        // A newcomer has come from nowhere, and has yet to come nearer to anything.
        nearer = nearer || (unit->nearestApproach != kNotYetSeen && now < unit->nearestApproach);
        if (unit->nearestApproach == kNotYetSeen || now < unit->nearestApproach) unit->nearestApproach = now;
    }
    return nearer;
}

/// After a blow, or a step on the objective, the fight has a new face, and how near anyone has come starts anew.
void ForgetApproaches() {
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) unit->nearestApproach = kNotYetSeen;
}

/// Changes whenever the objective's item changes hands or its target changes sides.
int ObjectiveMark() {
    int mark = GameControlQN::instance->objectiveItemPickedUp ? 1 : 0;
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) mark += unit->carryingObjectiveItem ? 2 : 0;
    const Ref<ObjectiveManager> objective = ObjectiveManager::instance;
    if (objective && objective->targetToChangeFaction && objective->targetToChangeFaction->IsOfPlayerFaction()) {
        mark += 1 << 16;
    }
    return mark;
}

} // namespace

void Standstill::Look(bool heroStands) {
    if (heroStands) {
        *this = Standstill();
        return;
    }
    if (!std::exchange(watching_, true)) {
        ForgetApproaches();
        objectiveMark_ = ObjectiveMark();
    }
    const int mark = ObjectiveMark();
    const bool objectiveMoved = std::exchange(objectiveMark_, mark) != mark;
    if (std::exchange(struck_, false) || objectiveMoved) {
        stirred_ = true;
        ForgetApproaches();
    }
    // Only a blow or the objective start the approaches anew: two that take turns to step in and out again would
    // otherwise keep a standstill going for ever.
    if (HasAnyoneComeNearer()) stirred_ = true;
}

Standstill::Verdict Standstill::CloseRound(bool objectiveCountsRounds) {
    turnsInRound_ = 0;
    if (!watching_) return Verdict::GoOn;
    const bool stirred = std::exchange(stirred_, false) || objectiveCountsRounds;
    if (stirred && quietRounds_ > 0) Log::Debug(fmt::format("The fight stirred after {} quiet rounds", quietRounds_));
    quietRounds_ = stirred ? 0 : quietRounds_ + 1;
    if (quietRounds_ >= kQuietRoundsToLose) return Verdict::Lose;
    return quietRounds_ == kQuietRoundsToLose - 1 ? Verdict::Warn : Verdict::GoOn;
}

Standstill::Verdict Standstill::CloseTurn(int unitCount, bool objectiveCountsRounds) {
    if (!watching_ || ++turnsInRound_ < unitCount) return Verdict::GoOn;
    return CloseRound(objectiveCountsRounds);
}

void Standstill::Save(PrefStore& store, std::string_view prefix) const {
    const std::string key(prefix);
    store.SetFlag(key + " Watching", watching_);
    store.SetFlag(key + " Stirred", stirred_);
    store.SetInt(key + " Quiet Rounds", quietRounds_);
    store.SetInt(key + " Turns In Round", turnsInRound_);
    store.SetInt(key + " Objective Mark", objectiveMark_);
}

void Standstill::Load(const PrefStore& store, std::string_view prefix) {
    const std::string key(prefix);
    watching_ = store.GetFlag(key + " Watching");
    stirred_ = store.GetFlag(key + " Stirred");
    quietRounds_ = Clamp(store.GetInt(key + " Quiet Rounds"), 0, kQuietRoundsToLose);
    turnsInRound_ = std::max(store.GetInt(key + " Turns In Round"), 0);
    objectiveMark_ = store.GetInt(key + " Objective Mark");
}

} // namespace sixfold
