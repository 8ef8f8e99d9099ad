/*
 * Carries a battle from one turn to the next as a chain of routines. `OnEndTurn` starts
 * `DoOnEndTurn`, which settles whether the battle is over, saves it and leaves the choice of
 * successor to `PassTurn`. From there the chain reaches `OnNextTurn` directly or by way of
 * `OnNewRound`, whose routine also finishes in `OnNextTurn`. `turnPassing_` is held along the way
 * so that a turn cannot be ended twice, and `battleEnded` is tested again after waits because the
 * result may have come in meanwhile.
 */
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/battle/equipment_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/lever_manager.h"
#include "game/battle/objective_manager.h"
#include "game/battle/patrol_manager.h"
#include "game/battle/speed_up_time_frame.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/in_game_save_manager.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/window_kit.h"
#include "game/grid/grid_manager.h"
#include "game/inventory/drop_loot_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/units/unit_qn.h"

#include <fmt/format.h>

namespace sixfold {

namespace {

constexpr std::string_view kStandstillBanner = "The Fight Stands Still!";
/// The rounds in the warning, a round before the end.
constexpr std::string_view kStandstillWarning =
    "Nobody has struck a blow or come nearer for {} rounds. One more such round, and the battle is lost.";
constexpr std::string_view kStandstillLossWords =
    "With the heroes fallen, the fight came to a standstill. Your heroes will recover.";

// The first two are multiples of `newRoundCD`; the rest are seconds.
constexpr float kPauseBeforeBanner = 0.25F;
constexpr float kBannerTime = 1.5F;
constexpr float kPauseBeforeLoot = 0.75F;
constexpr float kPauseAfterComputerTurn = 0.1F;
constexpr float kPauseBeforeDefeat = 2.5F;
constexpr float kPauseBeforeVictory = 1;

// Asked both before opening and before closing the banner, so the two stay paired; round 1 has
// none.
bool HasRoundBanner(const UIWidgets& hub) { return GameControlQN::roundCounter > 1 && hub.roundCtrBox && hub.roundLbl; }

void AnnounceRound(UIWidgets& hub) {
    if (hub.invManager) hub.invManager->UpdateUnitStats();
    if (hub.speedManager) hub.speedManager->ResetSpeedNormal();
    if (hub.fastForwardButton && hub.fastForwardTween) hub.fastForwardTween->PlayReverse();
    if (!HasRoundBanner(hub)) return;
    hub.roundCtrBox->OpenUI();
    hub.roundLbl->text = "Round " + std::to_string(GameControlQN::roundCounter);
}

bool IsAnyHeroStanding() {
    return std::ranges::any_of(UnitControl::GetAllUnit(), [](Ref<UnitQN> unit) {
        return unit->isPartyMember && GameControlQN::IsPlayerFaction(unit->factionID) && !unit->IsDestroyed();
    });
}

// False for an empty list too, so a side left with nothing but non-essential units counts as
// beaten.
bool HasEssentialUnit(const UnitList& units) {
    return std::ranges::any_of(units, [](Ref<UnitQN> unit) { return !unit->isNonEssential && !unit->IsDestroyed(); });
}

// The player's side is tested first: if neither side has an essential unit left, the battle is
// lost, not won.
void CheckLastSideStanding() {
    const int player = GameControlQN::GetPlayerFactionID();
    if (!HasEssentialUnit(UnitControl::GetAllAllies(player))) GameControlQN::BattleEnded(kEnemyFactionID);
    else if (!HasEssentialUnit(UnitControl::GetAllHostile(player))) GameControlQN::DeclareVictory();
}

/// An objective that counts rounds moves with each of them.
bool ObjectiveCountsRounds() {
    const Ref<ObjectiveManager> objective = ObjectiveManager::instance;
    if (!objective || !objective->hasSpecialObjective) return false;
    // With `roundsToSurvive` at 5, rounds 1 to 4 count as movement and round 5 no longer does.
    const bool surviving =
        objective->winObj == WinObjective::survival && GameControlQN::roundCounter < objective->roundsToSurvive;
    return surviving || objective->lossObj == LossCondition::winWithinTimeLimit;
}

} // namespace

// During deployment no round has been played, so none is closed and a counter of 0 becomes 1.
// Later calls first close the old round, which may end the battle before the counter goes up.
void GameControlQN::OnNewRound() {
    if (!IsUnitPlacementState()) {
        instance->Heed(instance->standstill.CloseRound(ObjectiveCountsRounds()));
        if (battleEnded) return;
    }
    if (IsUnitPlacementState()) {
        ResetTurnID();
        // A continued battle has been given the round that it opens with.
        roundCounter = std::max(roundCounter, 1);
    } else {
        ++roundCounter;
    }
    unitSwitchingLocked = false;
    instance->unitsKilledInTurn = 0;
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) unit->tilesMovedThisTurn = 0;

    // Set before the routine starts, since that waits a frame and an `OnEndTurn` in between would
    // start a second chain.
    instance->turnPassing_ = true;
    instance->StartRoutine(instance->DoOnNewRound());
}

// Takes the saved turn out of `savedTurn`, so it is used once. With two sides and a snapshot
// counter of 4, the round goes back to 3. If the first side had played (`turnIDLoop` 1), the
// second now follows in round 3; if the second had (`turnIDLoop` 2), `MoveToNextTurn` steps to 3,
// past the total, and `OnNewRound` brings the counter to 4 again.
void GameControlQN::ContinueBattle() {
    const std::optional<SavedTurn> saved = std::exchange(instance->savedTurn, std::nullopt);
    const TurnMode mode = instance->turnMode;
    const bool roundOfSideTurns =
        mode == TurnMode::FactionAllUnitPerTurn || mode == TurnMode::FactionSingleUnitPerTurnSingle;
    if (!saved || !roundOfSideTurns || totalFactionInGame < 1) {
        // The round of the snapshot is over for the continued battle.
        instance->Heed(instance->standstill.CloseRound(ObjectiveCountsRounds()));
        // Should the verdict above have ended the battle, `DoOnNewRound` stops at its own test of
        // `battleEnded`.
        OnNewRound();
        return;
    }
    // The snapshot counts on to the next round, which the turns now reach by themselves when the saved one was last.
    roundCounter = std::max(roundCounter - 1, 1);
    // Saved numbers are fitted to the sides now in play: with two sides, a saved turn ID of 3
    // becomes 1. The lower bound of 0 also takes the battle out of the deployment state.
    turnID = Clamp(saved->turnID, 0, totalFactionInGame - 1);
    turnIDLoop = Clamp(saved->turnIDLoop, 1, totalFactionInGame);
    UnitControl::ContinueRound();
    instance->turnPassing_ = true;
    MoveToNextTurn();
}

Routine GameControlQN::DoOnNewRound() {
    co_await NextFrame();
    if (battleEnded) {
        Log::Debug("Game has Ended - FLOW CODE");
        co_return;
    }
    if (CameraControl::instance) CameraControl::instance->performZoomBack = true;
    co_await Seconds(newRoundCD * kPauseBeforeBanner);

    const Ref<UIWidgets> hub = UIWidgets::instance;
    // Held through the banner and the level mechanics, so `IsActionInProgress` is true for
    // subscribers of `onNewRoundE` as well.
    actionInProgress = true;
    if (hub) AnnounceRound(*hub);
    onNewRoundE.Raise(roundCounter);
    co_await Seconds(newRoundCD * kBannerTime);
    if (hub && HasRoundBanner(*hub)) hub->roundCtrBox->CloseUI();

    co_await RunLevelMechanics();
    if (hub) hub->EnableStartButton();
    if (battleMode == 1) {
        for (const Ref<UnitQN> unit : UnitControl::GetAllUnitsOfFaction(GetPlayerFactionID())) {
            unit->movementRange = unit->baseMovementRange;
        }
    }
    // Released before the turn is handed out; `turnPassing_` still keeps `OnEndTurn` shut until
    // `OnNextTurn` runs.
    actionInProgress = false;
    StartRoutine(OnNextTurn());
}

Routine GameControlQN::RunLevelMechanics() {
    if (patrolManager && enablePatrols) {
        patrolManager->unitsArrivedThisTurn = false;
        patrolManager->CheckPatrol();
    }
    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (hub && hub->lootMgr && Random::Range(0, 2) == 1) {
        co_await Seconds(kPauseBeforeLoot);
        hub->lootMgr->DropLoot();
    }
    if (leverManager && leverManager->IsDoorLocked()) leverManager->CheckLeverStatus();
}

Routine GameControlQN::OnNextTurn() {
    co_await NextFrame();
    // Cleared before the event, or a subscriber that ends its turn at once would be ignored by
    // `OnEndTurn`.
    turnPassing_ = false;
    if (!onNextTurnE.HasSubscribers()) Log::Debug("Error - FLOW - OnNextTurnE is NULL!");
    onNextTurnE.Raise();
    // Only now, when effects have run out, is it settled which side each unit is on.
    UnitControl::OnNextUnit();
}

// Tests and sets the flag in one step: of two calls in the same frame, the second returns without
// effect.
void GameControlQN::OnEndTurn() {
    if (std::exchange(instance->turnPassing_, true)) return;
    instance->StartRoutine(instance->DoOnEndTurn());
}

Routine GameControlQN::DoOnEndTurn() {
    co_await NextFrame();
    const bool computerHasPlayed = !IsPlayerTurn();
    if (computerHasPlayed) co_await Seconds(kPauseAfterComputerTurn);

    // While a saved battle is being rebuilt, units may be missing from the board, so no verdict is
    // sought.
    if (!battleLoadedFromSave) {
        CheckLastSideStanding();
        co_await CheckObjective();
        // A battle that is won is won, whatever has happened in it.
        if (!battleEnded) standstill.Look(IsHeroStanding());
        // `PassTurn` starts no round in this mode, so the standstill is measured by turns against
        // the number of units.
        if (turnMode == TurnMode::SingleUnitRealTimeNoRound)
            Heed(standstill.CloseTurn(UnitControl::GetAllUnitCount(), ObjectiveCountsRounds()));
    }
    // `turnPassing_` stays set here, which makes further calls of `OnEndTurn` do nothing.
    if (battleEnded) co_return;

    // Saving comes before `PassTurn`, while `turnID` still names the side that has just played;
    // `ContinueBattle` steps on from there.
    const Ref<UIWidgets> hub = UIWidgets::instance;
    // The battle runs on behind the fade of a restart or a retreat, and must not be saved again then.
    if (computerHasPlayed && usesSaveSlot && hub && hub->saveMgr && !hub->exitingLevel)
        hub->saveMgr->SaveBattleInProgress();
    if (moveOrder == MoveOrder::Free) unitSwitchingLocked = false;
    PassTurn();
}

// Loss is tested before victory, so an objective that meets both conditions at once is lost.
Routine GameControlQN::CheckObjective() {
    const Ref<ObjectiveManager> objective = ObjectiveManager::instance;
    if (battleEnded || !objective || !objective->hasSpecialObjective) co_return;

    // Nobody acts while the verdict sinks in, so nothing can overturn it.
    if (objective->CheckIfLossConditionMet()) {
        actionInProgress = true;
        objective->DisplayWinLossObjectives();
        co_await Seconds(kPauseBeforeDefeat);
        BattleEnded(kEnemyFactionID);
    } else if (objective->CheckIfWinConditionMet()) {
        actionInProgress = true;
        co_await Seconds(kPauseBeforeVictory);
        DeclareVictory();
    } else {
        co_return;
    }
    actionInProgress = false;
}

bool GameControlQN::IsHeroStanding() const {
    // Until the party is ready, nobody on the board is known to be a hero.
    return !equipMgr || !equipMgr->partyReady || IsAnyHeroStanding();
}

void GameControlQN::Heed(Standstill::Verdict verdict) {
    // A verdict that arrives after the last hostile has fallen must not turn the victory into a
    // defeat.
    if (battleEnded || allHostilesDestroyed) return;
    switch (verdict) {
    case Standstill::Verdict::GoOn: return;
    case Standstill::Verdict::Warn: WarnOfStandstill(); return;
    case Standstill::Verdict::Lose:
        Log::Info("The heroes have fallen, and the fight has stood still");
        // Filled in before `BattleEnded`, so the words are in place when the result is dealt with.
        lossWords = std::string(kStandstillLossWords);
        BattleEnded(kEnemyFactionID);
        return;
    }
}

void GameControlQN::WarnOfStandstill() {
    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (!hub) return;
    hub->DisplayHUDMessage(std::string(kStandstillBanner));
    UIWidgets::AddLogMessage(fmt::format(kStandstillWarning, Standstill::kQuietRoundsToLose - 1));
}

void GameControlQN::PassTurn() {
    switch (turnMode) {
    case TurnMode::FactionAllUnitPerTurn:
        if (moveOrder == MoveOrder::Free || UnitControl::AllUnitInFactionMoved(turnID)) {
            MoveToNextTurn();
        } else {
            // The same side plays on and `OnNextTurn` does not run, so the flag has to be cleared
            // here.
            turnPassing_ = false;
            UnitControl::OnNextUnit();
        }
        break;
    case TurnMode::FactionSingleUnitPerTurnSingle: MoveToNextTurn(); break;
    case TurnMode::FactionSingleUnitPerTurnAll: PassTurnToUnmovedFaction(); break;
    case TurnMode::SingleUnitPerTurn:
    case TurnMode::SingleUnitRealTime:
    case TurnMode::SingleUnitRealTimeNoRound: StartRoutine(OnNextTurn()); break;
    }
}

void GameControlQN::PassTurnToUnmovedFaction() {
    if (!UnitControl::AllUnitInAllFactionMoved()) {
        // Takes one step more than there are sides. With three sides and `turnID` 0 it tries 1, 2,
        // 0 and 1, so the side that has just played gets another turn if only it has unmoved
        // units.
        for (int steps = 0; steps <= totalFactionInGame; ++steps) {
            NextTurnID();
            if (!UnitControl::AllUnitInFactionMoved(turnID)) {
                StartRoutine(OnNextTurn());
                return;
            }
        }
        // Rather than stall the battle, the round is taken to be over.
        Log::Warning("error, no available faction");
    }
    GridManager::Deselect();
    // Gives the new round its opening side; the result is never negative, so `OnNewRound` counts a
    // round instead of taking this for deployment.
    ResetTurnID();
    OnNewRound();
}

/// A round has one step for each faction, beaten or not, so every round opens with the same one.
void GameControlQN::MoveToNextTurn() {
    GridManager::Deselect();
    // Beaten sides are passed over but still counted. With three sides and side 1 beaten, play
    // goes from 0 to 2, and the next step makes `turnIDLoop` 4 and opens a round. That limit also
    // ends the loop when no side is active.
    do {
        NextTurnID();
        if (turnIDLoop > totalFactionInGame) {
            turnIDLoop = 1;
            OnNewRound();
            return;
        }
    } while (!UnitControl::IsFactionStillActive(turnID));
    instance->StartRoutine(instance->OnNextTurn());
}

void GameControlQN::NextTurnID() {
    ++turnIDLoop;
    if (++turnID >= totalFactionInGame) turnID = 0;
}

void GameControlQN::ResetTurnID() {
    turnID = std::max(UnitControl::GetPlayerFactionTurnID(), 0);
    turnIDLoop = 1;
}

// When a side plays all its units in a turn, running out of actions does not end that turn; it
// only moves the player on to another unit while one is unmoved.
void GameControlQN::UnitActionDepleted() {
    if (turnMode != TurnMode::FactionAllUnitPerTurn) OnEndTurn();
    else if (IsPlayerTurn() && !UnitControl::AllUnitInFactionMoved(turnID)) UnitControl::SwitchToNextUnit();
}

// Unit switching is locked even when the claim fails.
bool GameControlQN::ActionCommenced() {
    LockUnitSwitching();
    return !std::exchange(actionInProgress, true);
}

bool GameControlQN::IsActionInProgress() {
    // Wider than the flag that `ActionCommenced` claims: casting and the action camera count too.
    return actionInProgress || UnitQN::IsAnyoneCasting() || CameraControl::ActionCamInAction();
}

void GameControlQN::OnActionCompleted(Ref<UnitQN> /*unit*/) { actionInProgress = false; }

// Applies where a turn belongs to one unit. `OnNewRound` lifts the lock, and with a free move
// order so does each turn that ends without ending the battle.
void GameControlQN::LockUnitSwitching() {
    const TurnMode mode = GetTurnMode();
    if (mode == TurnMode::FactionSingleUnitPerTurnSingle || mode == TurnMode::FactionSingleUnitPerTurnAll) {
        unitSwitchingLocked = true;
    }
}

} // namespace sixfold
