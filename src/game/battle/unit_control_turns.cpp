/*
 * Decides which unit acts next in a battle and prepares the unit lists for each round. A computer
 * faction that moves as a whole goes from OnNextUnit straight to AIManager; other turns pass
 * through SwitchToNextUnitInTurn, which picks by faction, by priority or by waiting time.
 * OnNewRound has to come before the picking, because it renews the flags, waits and lists that the
 * pickers use up. Faction turns keep their progress in each Faction, while the single-unit modes
 * keep it in currentUnitTurnID or allUnitsMoved.
 */
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/ai_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/frontend/camera_control.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

#include <numeric>

namespace sixfold {

namespace {

/// Highest first; equals keep their order.
void SortByPriority(UnitList& units) {
    std::ranges::stable_sort(units, std::greater{}, [](Ref<UnitQN> unit) { return unit->GetTurnPriority(); });
}

// A unit without a tile still becomes selectedUnit, but then no tile is told of the selection.
void Select(Ref<UnitQN> unit) {
    UnitControl::selectedUnit = unit;
    if (unit->occupiedTile) unit->occupiedTile->Select();
}

void HandToComputerUnlessPlayers(Ref<UnitQN> unit) {
    if (!GameControlQN::IsPlayerFaction(unit->factionID)) AIManager::MoveUnit(unit);
}

} // namespace

void UnitControl::OnNewRound(int /*round*/) {
    for (const auto& faction : allFactionList) {
        // A faction without units keeps its flag. Once SelectNexUnit has marked it as moved, it no
        // longer holds back AllUnitInAllFactionMoved.
        if (!faction->allUnitList.empty()) faction->allUnitMoved = false;
    }
    const TurnMode mode = GameControlQN::GetTurnMode();
    const MoveOrder order = GameControlQN::GetMoveOrder();
    if (IsRealTimeTurnMode(mode)) {
        for (const Ref<UnitQN> unit : allUnits) unit->waitedTime = unit->waitingTime;
    } else if (mode == TurnMode::SingleUnitPerTurn) {
        // NextUnitByPriority advances before it reads, so -1 makes the unit at position 0 the
        // first of the round.
        currentUnitTurnID = -1;
        ArrangeAllUnitOnTurnPriority();
    } else if (order == MoveOrder::Free) {
        ResetFactionUnitMoveList();
    } else if (order == MoveOrder::FixedStatsBased) {
        ArrangeFactionUnitOnTurnPriority();
    } else if (!std::exchange(shuffled_, true)) {
        ShuffleAllUnit();
    }
}

void UnitControl::ContinueRound() { instance->OnNewRound(GameControlQN::roundCounter); }

void UnitControl::ArrangeAllUnitOnTurnPriority() { SortByPriority(instance->allUnits); }

void UnitControl::ArrangeFactionUnitOnTurnPriority() {
    for (const auto& faction : instance->allFactionList) SortByPriority(faction->allUnitList);
}

// Shuffles inside each faction's own list and leaves allUnits alone. Each position swaps with
// itself or a later one, so the index relies on Random::Range leaving out its upper bound.
void UnitControl::ShuffleAllUnit() {
    for (const auto& faction : instance->allFactionList) {
        UnitList& units = faction->allUnitList;
        for (int i = 0; i < Count(units); ++i) std::swap(units[i], units[Random::Range(i, Count(units))]);
    }
}

// The list holds positions in allUnitList, not units: three units give 0, 1, 2. The numbers fit
// only while allUnitList keeps its order.
void UnitControl::ResetFactionUnitMoveList() {
    for (const auto& faction : instance->allFactionList) {
        faction->unitYetToMove.resize(faction->allUnitList.size());
        std::iota(faction->unitYetToMove.begin(), faction->unitYetToMove.end(), 0);
    }
}

/// In real time a unit of half the highest priority waits twice as long between its turns.
void UnitControl::SetWaitingTime(Ref<UnitQN> unit) const {
    if (!IsRealTimeTurnMode(GameControlQN::GetTurnMode())) return;
    // With a highest priority of 12, a unit of priority 4 waits 3 and one of 12 waits 1.
    // Priorities below 1 count as 1, which keeps zero out of the division.
    unit->waitingTime =
        static_cast<float>(highestUnitPriority) / static_cast<float>(std::max(unit->GetTurnPriority(), 1));
    unit->waitedTime = unit->waitingTime;
}

void UnitControl::OnNextUnit() {
    if (GameControlQN::battleEnded || instance->allFactionList.empty()) return;
    if (GameControlQN::GetTurnMode() == TurnMode::FactionAllUnitPerTurn && !GameControlQN::IsPlayerTurn()) {
        AIManager::AIRoutine(GameControlQN::turnID);
    } else {
        SwitchToNextUnitInTurn();
    }
}

// For callers in the middle of an action: the routine looks again each frame and switches only
// once no action is in progress.
void UnitControl::SwitchToNextUnit() { instance->StartRoutine(instance->DelaySwitchUnit()); }

Routine UnitControl::DelaySwitchUnit() {
    while (GameControlQN::IsActionInProgress()) co_await NextFrame();
    SwitchToNextUnitInTurn();
}

// The old selection is dropped first, so nothing stays selected when the round turns out to be
// over or the turn belongs to a whole computer faction.
void UnitControl::SwitchToNextUnitInTurn() {
    GridManager::Deselect();
    const TurnMode mode = GameControlQN::GetTurnMode();
    if (IsFactionTurnMode(mode)) {
        instance->StartFactionTurn();
        return;
    }
    const Ref<UnitQN> unit = IsRealTimeTurnMode(mode) ? instance->NextUnitInRealTime() : instance->NextUnitByPriority();
    // This call picks nobody for the new round; the next unit comes from a later call.
    if (!unit) {
        GameControlQN::OnNewRound();
        return;
    }
    // Here turnID follows the faction ID of the chosen unit, whereas the faction modes use it as a
    // position in allFactionList.
    GameControlQN::turnID = unit->factionID;
    Select(unit);
    HandToComputerUnlessPlayers(unit);
}

void UnitControl::StartFactionTurn() {
    const bool wholeFaction = GameControlQN::GetTurnMode() == TurnMode::FactionAllUnitPerTurn;
    // AIManager::AIRoutine runs such a faction from OnNextUnit, so selecting a single unit here
    // would interfere.
    if (wholeFaction && !GameControlQN::IsPlayerTurn()) return;
    // SelectNexUnit gives false when it found nobody to select, and selectedUnit must not be used
    // then.
    if (SelectNexUnit(*GetFactionInTurn(GameControlQN::turnID))) HandToComputerUnlessPlayers(selectedUnit);
}

/// Null when the round is over.
Ref<UnitQN> UnitControl::NextUnitByPriority() {
    // With three units the calls give positions 0, 1 and 2; the fourth finds no index 3, goes back
    // to -1 and reports the end of the round.
    if (HasIndex(allUnits, ++currentUnitTurnID)) return allUnits[currentUnitTurnID];
    currentUnitTurnID = -1;
    return nullptr;
}

/// Null when the round is over.
Ref<UnitQN> UnitControl::NextUnitInRealTime() {
    const bool hasRounds = GameControlQN::GetTurnMode() == TurnMode::SingleUnitRealTime;
    // Only SingleUnitRealTime counts rounds: one ends when as many units have acted as are in
    // play. The other real-time mode gets past this line as long as there are units.
    if (allUnits.empty() || (hasRounds && allUnitsMoved.size() >= allUnits.size())) {
        allUnitsMoved.clear();
        return nullptr;
    }
    Ref<UnitQN> next;
    while (!next) {
        // Units that come due together act one after another without time passing. If A and B both
        // stand at 0, A goes first and the hold is set; the next call skips the countdown and
        // finds B still at 0.
        if (!holdWaitedTime) {
            for (const Ref<UnitQN> unit : allUnits) --unit->waitedTime;
        }
        next = ReadiestUnit();
    }
    // The wait starts afresh and any overdue part is dropped: a wait of 1.5 runs 0.5, -0.5, then
    // back to 1.5. Without the reset the same unit would be ready again at once.
    next->waitedTime = next->waitingTime;
    // A fast unit may act several times in a round but counts once, so the round lasts until the
    // slow ones have acted too.
    if (!Contains(allUnitsMoved, next)) allUnitsMoved.push_back(next);
    next->tilesMovedThisTurn = 0;
    // In real time the unit's upkeep runs as its own turn comes up. It may remove the unit from
    // allUnits, and then the search starts over.
    next->OnNewRound(0);
    // The upkeep may have ended a summoned unit's time.
    return Contains(allUnits, next) ? next : NextUnitInRealTime();
}

/// Of the units whose wait is over, the one that is longest overdue; null when none is ready.
Ref<UnitQN> UnitControl::ReadiestUnit() {
    // Cleared on each search, so a hold skips one countdown at most unless another tie renews it.
    holdWaitedTime = false;
    Ref<UnitQN> readiest;
    for (const Ref<UnitQN> unit : allUnits) {
        if (unit->waitedTime > 0) continue;
        // The strict comparison lets the earlier unit in allUnits win a tie; the tie itself is
        // remembered in holdWaitedTime for the next call.
        if (!readiest || unit->waitedTime < readiest->waitedTime) readiest = unit;
        else if (unit->waitedTime == readiest->waitedTime) holdWaitedTime = true;
    }
    return readiest;
}

// Gives false without selecting when the faction is empty or has finished. In free order a random
// waiting position is drawn and stays in unitYetToMove until MoveUnit strikes it off; in the other
// orders currentTurnID steps through the list.
bool UnitControl::SelectNexUnit(Faction& faction) {
    const bool freeOrder = GameControlQN::GetMoveOrder() == MoveOrder::Free;
    if (faction.allUnitList.empty()) {
        Log::Info("Error, UnitControl tried to select unit from empty faction");
        faction.allUnitMoved = true;
        GameControlQN::OnEndTurn();
        return false;
    }
    if (freeOrder && faction.unitYetToMove.empty()) faction.allUnitMoved = true;
    if (faction.allUnitMoved) {
        Log::Info("Error, UnitControl tried to select unit from faction with all unit moved");
        // A computer's turn ends by itself here, while a player's turn stays open until something
        // else ends it.
        if (!GameControlQN::IsPlayerTurn()) GameControlQN::OnEndTurn();
        return false;
    }

    if (freeOrder) faction.currentTurnID = Random::Pick(faction.unitYetToMove);
    const Ref<UnitQN> unit = faction.allUnitList.at(faction.currentTurnID);
    Select(unit);
    if (GameControlQN::IsPlayerTurn() && CameraControl::instance) CameraControl::instance->LerpToUnitAlways(unit);

    // The faction counts as moved as soon as its last unit is selected, before that unit has
    // acted. The index is back at 0 for the next round.
    if (!freeOrder && ++faction.currentTurnID >= Count(faction.allUnitList)) {
        faction.currentTurnID = 0;
        faction.allUnitMoved = true;
    }
    return true;
}

// Matters in free order only, as the other orders advance in SelectNexUnit. If the unit at
// position 1 moves, a list of 0, 1, 2 becomes 0, 2, and the faction is done when the list is
// empty.
void UnitControl::MoveUnit(Ref<UnitQN> unit) {
    if (GameControlQN::GetMoveOrder() != MoveOrder::Free) return;
    const std::shared_ptr<Faction> faction = GetFaction(unit->factionID);
    const int position = faction ? IndexOf(faction->allUnitList, unit) : -1;
    if (position < 0) {
        Log::Info("Error: no unit found trying to registered a unit moved ");
        return;
    }
    RemoveFirst(faction->unitYetToMove, position);
    if (faction->unitYetToMove.empty()) faction->allUnitMoved = true;
}

std::shared_ptr<Faction> UnitControl::GetFactionInTurn(int turnID) { return instance->allFactionList.at(turnID); }

// Gives a position in allFactionList, not a faction ID: the first player-controlled one, or -1
// when there is none.
int UnitControl::GetPlayerFactionTurnID() {
    const auto& factions = instance->allFactionList;
    const auto found = std::ranges::find_if(factions, &Faction::isPlayerControl);
    return found == factions.end() ? -1 : static_cast<int>(found - factions.begin());
}

bool UnitControl::IsFactionStillActive(int position) {
    // The index is tested first because GetFactionInTurn throws for a position outside the list.
    if (HasIndex(instance->allFactionList, position)) return !GetFactionInTurn(position)->allUnitList.empty();
    Log::Info("Faction doesnt exist");
    return false;
}

bool UnitControl::AllUnitInAllFactionMoved() {
    return std::ranges::all_of(instance->allFactionList, &Faction::allUnitMoved);
}

// Asks the units themselves whether their actions are used up, so the count can differ from what
// unitYetToMove and allUnitMoved say.
int UnitControl::CheckMovedUnitInFaction(const Faction& faction) {
    const auto isDone = [](Ref<UnitQN> unit) { return unit->IsAllActionCompleted(); };
    return static_cast<int>(std::ranges::count_if(faction.allUnitList, isDone));
}

int UnitControl::CheckUnmovedUnitInFaction(const Faction& faction) {
    return Count(faction.allUnitList) - CheckMovedUnitInFaction(faction);
}

} // namespace sixfold
