/*
 * Rolls for reinforcements round by round and places them on the board. CheckPatrol cancels what
 * is left if the faction has no units, passes over the first round and any held-back ones, and
 * starts RollForPatrol. That routine uses up one patrol, shifts morale, announces the arrival,
 * waits for a door if there is one, and calls BringUnit for the free entries. maxPatrolsToAppear
 * is the budget behind it: OnStart may raise it, an arrival lowers it, and at 0 nothing more
 * comes.
 */
#include "game/battle/patrol_manager.h"

#include "engine/animation/clip_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "game/battle/faction_switcher.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_audio.h"

namespace sixfold {

namespace {

const RegisterComponents<PatrolManager> registered;

constexpr int kChanceDie = 10;
constexpr float kMostMoraleShift = 0.15F;
constexpr float kPauseAfterDoor = 0.2F;
constexpr const char* kDoorOpening = "in-open-slowly";

/// Only the slider's two top notches count.
int DifficultyBonus() {
    // Exact comparison works here because 1 and 0.75 both have exact float values.
    const float difficulty = options::kDifficulty.Value();
    if (difficulty == 1) return 2;
    return difficulty == 0.75F ? 1 : 0;
}

} // namespace

void PatrolManager::Describe(Schema<PatrolManager>& schema) {
    using Self = PatrolManager;
    schema.Field("patrolMembers", &Self::patrolMembers)
        .Field("chanceOfPatrol", &Self::chanceOfPatrol)
        .Field("maxPatrolsToAppear", &Self::maxPatrolsToAppear)
        .Field("delayArrival", &Self::delayArrival)
        .Field("arrivalTurn", &Self::arrivalTurn)
        .Field("patrolFactionID", &Self::patrolFactionID)
        .Field("allowAlliedPatrols", &Self::allowAlliedPatrols)
        .Field("newPatrolMethod", &Self::newPatrolMethod)
        .Field("entrySlots", &Self::entrySlots)
        .Field("doorAnimation", &Self::doorAnimation);
}

void PatrolManager::Check(Problems& problems) const {
    // IsHeldBack lowers the count before comparing it with 0, so a count that starts at 0 goes to
    // -1 and never matches.
    problems.Require(!delayArrival || arrivalTurn > 0, "a held-back patrol never comes unless arrivalTurn is above 0");
}

void PatrolManager::OnStart() {
    if (!allowAlliedPatrols) patrolFactionID = kEnemyFactionID;
    // A level without patrols stays without them at any difficulty. At the top notch, a chance of
    // 3 becomes 5 and a maximum of 1 becomes 3.
    if (!GameControlQN::HasSavedBattle() && maxPatrolsToAppear > 0 && !patrolMembers.empty()) {
        chanceOfPatrol += DifficultyBonus();
        maxPatrolsToAppear += DifficultyBonus();
    }
    if (!newPatrolMethod) return;
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        if (tile->isPatrolEntryTile && !tile->obstacle && tile->walkable) entryTiles.push_back(tile);
    }
}

void PatrolManager::CheckPatrol() {
    // Patrols only reinforce a side that still holds the field.
    const std::shared_ptr<Faction> faction = UnitControl::GetFaction(patrolFactionID);
    // The 0 is final: the faction gets no patrols later, even if it gains units again.
    if (!faction || faction->allUnitList.empty() || patrolMembers.empty()) maxPatrolsToAppear = 0;

    // The first call only clears the flag, and does not count towards arrivalTurn.
    if (std::exchange(roundOne, false)) return;
    if (!IsHeldBack()) StartRoutine(RollForPatrol());
}

bool PatrolManager::IsHeldBack() {
    // With arrivalTurn at 2, the first call leaves 1 and holds back; the second reaches 0, lifts
    // the hold and allows a roll in that same round.
    if (delayArrival && --arrivalTurn == 0) delayArrival = false;
    return delayArrival;
}

Routine PatrolManager::RollForPatrol() {
    co_await NextFrame();
    if (maxPatrolsToAppear < 1 || GameControlQN::instance->allHostilesDestroyed) co_return;
    // The roll runs from 1 to 10. A chance of 3 lets 1, 2 and 3 through, 10 always succeeds and 0
    // never does.
    if (Random::Range(1, kChanceDie + 1) > chanceOfPatrol) co_return;

    unitsArrivedThisTurn = true;
    // The patrol is spent here, even if every entry turns out to be occupied.
    --maxPatrolsToAppear;
    ShiftMorale();
    Announce();

    const Ref<ClipAnimation> door = newPatrolMethod ? nullptr : doorAnimation;
    if (door) {
        door->Play(kDoorOpening);
        co_await Seconds(door->ClipLength(kDoorOpening) + kPauseAfterDoor);
        // The turn has begun by now, and a unit that walks or teleports may be on its way to an entry.
        while (GameControlQN::IsActionInProgress() || GridManager::IsInTargetTileSelectMode()) co_await NextFrame();
    }
    for (const Ref<Tile> tile : newPatrolMethod ? entryTiles : entrySlots) {
        Log::Debug("Entry Tile Evaluated");
        // Occupancy is tested only now, after the wait, as units may have moved meanwhile. A
        // blocked entry is skipped and not made up for later.
        if (!tile || tile->unit || GameControlQN::battleEnded) continue;
        Log::Debug("Entry tile is null");
        BringUnit(tile);
    }
    GridManager::RefreshSelection();
    if (door) {
        door->Play("in-close");
        door->PlayQueued("idle");
    }
}

void PatrolManager::ShiftMorale() const {
    // Loops over a list of its own, so that changes to the battle's list cannot disturb it. Each
    // unit draws its own shift, up to 0.15.
    for (const Ref<UnitQN> unit : UnitList(UnitControl::GetAllUnit())) {
        const float shift = Random::Range(0.0F, kMostMoraleShift);
        if (unit->factionID == patrolFactionID) unit->BoostCourage(shift);
        else if (newPatrolMethod || unit->ignoresMoraleForPatrols <= 0) unit->ReduceCourage(shift);
    }
}

void PatrolManager::Announce() const {
    const bool forHeroes = patrolFactionID == kHeroFactionID;
    if (const Ref<UIWidgets> hub = UIWidgets::instance) {
        hub->DisplayHUDMessage(forHeroes ? "Allies Have Arrived!" : "Enemies Have Appeared!");
    }
    const UnitList heroes = UnitControl::GetAllUnitsOfFaction(kHeroFactionID);
    if (forHeroes || heroes.empty()) return;
    if (const Ref<UnitQNAudio> voice = Decor::Pick(heroes)->audioQN) voice->PlayEnemiesArrived();
}

void PatrolManager::BringUnit(Ref<Tile> tile) const {
    const Ref<UnitQN> unit = UnitControl::InsertUnit(Random::Pick(patrolMembers), tile, patrolFactionID, 0);
    if (!unit || unit->IsDestroyed()) return;
    GridManager::hostileList.push_back(tile);
    unit->heroName.clear();
    UpdateVisibility();
    if (UIWidgets::instance && UIWidgets::instance->summonParticle)
        Instantiate(UIWidgets::instance->summonParticle, tile->pos);
    unit->AdjustStatsForDifficulty();
    // Health and action points are filled after the difficulty adjustment, so that they match the
    // adjusted maximums.
    unit->HP = unit->fullHP;
    unit->AP = unit->fullAP;
}

void PatrolManager::UpdateVisibility() { FactionSwitcher::UpdateVisibility(); }

void PatrolManager::UpdateUnitVisibility(Ref<UnitQN> newUnit) {
    for (const Ref<UnitQN> hero : UnitControl::GetAllUnitsOfFaction(kHeroFactionID)) {
        // Only ever reveals; a unit that no hero sees is left as it was.
        if (GridManager::IsInLOS(hero->occupiedTile, newUnit->occupiedTile)) newUnit->SetToVisible();
    }
}

} // namespace sixfold
