/*
 * Carries a unit through its round: allowances and action points are renewed, spending is judged
 * complete or not, and selection and visibility follow from the unit's state. OnNewRound drives
 * the renewal, and every action point gained here passes through GainAP, which caps the total.
 * Selection raises events and refreshes the limits that depend on action points. Visibility is
 * stored in the object's layer alone, so the fog checks write that layer and IsHidden and
 * IsVisibleToPlayer read it back.
 */
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/ai_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/layer_manager.h"
#include "game/grid/tile.h"
#include "game/grid/utility.h"
#include "game/units/perk_qn.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"
#include "game/units/unit_qn_audio.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

constexpr int kBloodLustPerRound = 150;
constexpr int kRoundsToRememberAttackers = 5;
constexpr Color kActionPointColor{0.4F, 0.68F, 1, 1};

// A root already on the layer ends the call before its children are walked, so children on another
// layer stay there.
void PutOnLayer(Ref<Object> root, int layer) {
    if (root->layer == layer) return;
    root->layer = layer;
    Utility::SetLayerRecursively(root, layer);
}

std::vector<Ref<UnitQN>> PlayerFactionUnits() {
    return UnitControl::GetAllUnitsOfFaction(GameControlQN::GetPlayerFactionID());
}

void PlayIntroVoiceOnce() {
    if (!GameControlQN::instance) {
        Log::Debug("Error - GameControlQN is Null???");
        return;
    }
    // The exchange sets the flag and returns its old value, so later calls stop here.
    if (std::exchange(GameControlQN::instance->hasPlayedIntroVoiceClip, true)) return;
    const std::vector<Ref<UnitQN>> party = UnitControl::GetAllUnitsOfFaction(0);
    if (!party.empty()) Decor::Pick(party)->audioQN->PlayEnteringDungeon();
}

// The order ranks the hindrances: a unit both stunned and panicked reads "Stunned". Null means
// nothing hinders it, which Select tests before showing a message.
const char* HindranceText(const UnitQN& unit) {
    if (unit.IsStunned()) return "Stunned";
    if (unit.CheckIfSuppressed()) return "Panic";
    return unit.GetMovementDisabled() > 0 ? "Move Disabled" : nullptr;
}

} // namespace

void UnitQN::OnNewRound(int round) {
    if (died_) return;
    RenewRoundAllowances();
    // A duration of 3 ends in Die on the third new round. Zero or less is never counted down, so
    // such a unit has no time limit.
    if (spawnedInGame && spawnedLastDuration >= 1 && --spawnedLastDuration == 0) Die();

    AssignUnitIndicatorColour();
    if (factionID == 0) audioQN->hasTalkSelect = false;

    // The opening round brings at most the starting points; courage, regeneration and the attacker
    // list wait for round 2.
    if (round <= 1) {
        if (StartsWithFullActionPoints()) GainAP(GetFullAP());
        return;
    }
    ModifyCourageFromNumbers();
    ApplyRoundRegeneration();
    UpdateAttackerList();
    // This comes after regeneration because that can wound the unit, and the random gain is
    // refused to a destroyed one.
    GainRoundActionPoints();
}

void UnitQN::ApplyRoundRegeneration() {
    if (IsDestroyed()) return;
    int change = CalculateHPGainPerTurn();
    // Damage is added, so it has to arrive as a negative number. A gain of 10 and damage of -25
    // make one change of -15: the unit shows -15 and loses 15 hit points.
    change += CalculateHPDamagePerTurn();
    if (change > 0) {
        ApplyHeal(change);
    } else if (change < 0) {
        animationQN->PlayHit();
        ShowNumber(change);
        DoApplyDamage(-change);
    }
}

void UnitQN::GainRoundActionPoints() {
    if (GameControlQN::FullAPOnNewRound()) {
        GainAP(GetFullAP());
        return;
    }
    if (isPanicked || isBerserk || IsDestroyed()) return;
    // A roll of zero is skipped because GainAP(0) could still use up the round's unannounced first
    // gain.
    if (const int gain = Random::Range(GetAPGainMin(), GetAPGainMax()); gain != 0) GainAP(gain);
}

void UnitQN::RenewRoundAllowances() {
    remainingBloodLust = kBloodLustPerRound;
    successfulHitsThisTurn = 0;
    lastEnemyAttacked = nullptr;
    attacksOnSameEnemy = 0;
    // Cleared before OnNewRound hands out points, so that the refill counts as the first gain
    // again.
    hasShownAPGainThisTurn = false;
    ClearAllFlag();
}

void UnitQN::ClearAllFlag() {
    moveRemain = GetMovePerTurn();
    attackRemain = GetAttackPerTurn();
    counterAttackRemain = GetCounterPerTurn();
    moved = false;
    attacked = false;
    abilityTriggered = false;
    actionQueued = 0;
    counterQueued = 0;
}

void UnitQN::UpdateAttackerList() {
    // Entries are dropped before the rest grow older. One that stands at 5 is kept and becomes 6,
    // then goes on the next call.
    std::erase_if(attackerList, [](const Attacker& attacker) {
        return !attacker.unit || attacker.roundSinceLastAttack > kRoundsToRememberAttackers;
    });
    for (Attacker& attacker : attackerList) ++attacker.roundSinceLastAttack;
}

// Adds points and keeps the total between zero and the full amount: with 3 of 10 points, a gain of
// 9 leaves 10. The message shows the 9 asked for, not the 7 that fitted.
void UnitQN::GainAP(int val) {
    // The first gain of a round is its refill, which needs no announcement.
    if (AP < GetFullAP() && GameControlQN::roundCounter != 0 && std::exchange(hasShownAPGainThisTurn, true)) {
        if (!IsHidden()) ShowMessageOverUnit(std::to_string(val), kActionPointColor);
    }
    AP = std::max(0, std::min(AP + val, GetFullAP()));
    if (GameControlQN::AttackAPCostRule() == AttackAPCostRule::PerAttack) RefreshMaxAttack();
}

void UnitQN::OnPerkUnlock(const PerkPtr& perk) {
    // A unit that has yet to start takes its bonuses then, on top of the hit points it was restored with.
    if (!HasStarted() || IsDestroyed() || !GameControlQN::IsPlayerFaction(factionID)) return;
    if (perk->applyToAllUnit || std::ranges::count(perk->unitPrefabID, prefabID) > 0) InitPerkBonus();
}

bool UnitQN::IsControllable() const { return factionID == GameControlQN::GetCurrentPlayerFactionID(); }

// Besides answering, this marks as done whatever the unit can no longer pay for. With no points
// left, moves that cost and attacks that are free, moved becomes true, and the unit is finished
// once it has attacked.
bool UnitQN::IsAllActionCompleted() {
    if (AP <= 0) {
        const bool movesCost = GameControlQN::MovementAPCostRule() != MovementAPCostRule::None;
        const bool attacksCost = GameControlQN::AttackAPCostRule() != AttackAPCostRule::None;
        if (movesCost && attacksCost) return true;
        if (movesCost) moved = true;
        if (attacksCost) attacked = true;
        if (moved && attacked) return true;
    }
    if (!attacked) return false;
    if (GameControlQN::AllowMovementAfterAttack() && !moved) return false;
    if (!GameControlQN::AllowAbilityAfterAttack()) return true;
    // Abilities still open after an attack keep only a player's unit from being complete.
    return IsAllAbilityDisabled() || !GameControlQN::IsPlayerFaction(factionID);
}

void UnitQN::Select() {
    if (GameControlQN::IsPlayerFaction(factionID)) {
        RefreshAuraAbilities();
        RefreshPassiveAbilities();
        TestForVisible();
        audioQN->PlaySelect(isBerserk, isPanicked, playSelectSounds);
        // The flag silences more than sound: the particle, the hiding of the undo button and the
        // status message depend on it too.
        if (playSelectSounds) {
            GridManager::ShowPlaySelectParticle(occupiedTile);
            if (UIWidgets::instance && UIWidgets::instance->selectedPlayerUnit != Ref<UnitQN>(this))
                hud::ShowUndoMove(false);
            if (const char* text = HindranceText(*this); text && !IsDestroyed()) ShowUnitStatusMessage(text);
        }
    }
    // Under these two rules the reach and the number of attacks depend on action points, so they
    // are worked out afresh before listeners hear of the selection.
    if (GameControlQN::MovementAPCostRule() == MovementAPCostRule::PerTile && GetUnitAPCostMove() > 0) {
        RefreshMaxMoveRange();
    }
    if (GameControlQN::AttackAPCostRule() == AttackAPCostRule::PerAttack && GetAPCostAttack() > 0) RefreshMaxAttack();
    onUnitSelectedE.Raise(this);
}

void UnitQN::Deselect() {
    // Dropping the selection also ends the choice of a target.
    ClearSelectedAbility();
    onUnitDeselectedE.Raise();
}

void UnitQN::SelectQuietly(Ref<Tile> tile) {
    // In target mode the board would take the tile for the player's choice of target.
    if (GridManager::IsInTargetTileSelectMode()) return;
    playSelectSounds = false;
    GridManager::Select(tile);
    playSelectSounds = true;
}

void UnitQN::SimulateClickOnCharacter() {
    PlayIntroVoiceOnce();
    if (occupiedTile) {
        occupiedTile->OnTouchMouseDown();
    } else {
        Log::Debug("Error - occupied tile is null");
    }
    // For a player's unit the touch on its tile is enough. Any other is also recorded as the
    // selected enemy before the stat button is shown and refreshed.
    if (IsOfPlayerFaction()) return;
    GridManager::instance->selectedEnemyUnit = this;
    GridManager::instance->highlightedTile = occupiedTile;
    if (!UIWidgets::instance) return;
    UIWidgets::instance->ShowEnemyStatButton();
    UIWidgets::instance->RefreshEnemyStatButton();
}

void UnitQN::EndUnitTurn() {
    GridManager::Deselect();
    onTurnDepletedE.Raise();
}

void UnitQN::CompleteAllAction(float delay) { StartRoutine(ActionComplete(delay)); }

Routine UnitQN::ActionComplete(float delay) {
    co_await Seconds(delay);
    onActionCompletedE.Raise(this);
    // The event goes out for every unit, but only a living player's unit is selected again, and
    // not while a target is being chosen.
    if (!GameControlQN::IsPlayerFaction(factionID) || IsDestroyed() || GridManager::IsInTargetTileSelectMode())
        co_return;
    playSelectSounds = false;
    GridManager::Select(occupiedTile);
    SimulateClickOnCharacter();
    playSelectSounds = true;
}

void UnitQN::SetToVisible() {
    if (HasStarted()) Utility::SetActive(hiddenScannerEffect, false);
    PutOnLayer(object(), IsOfPlayerFaction() ? LayerManager::unit : LayerManager::unitAI);
    // Being seen once is enough: SetToInvisible does not take the trigger back.
    if (AIManager::GetAIStance() == AIStance::Trigger) triggered = true;
}

void UnitQN::SetToInvisible() {
    PutOnLayer(object(), LayerManager::unitAIInv);
    if (!HasStarted() || !hiddenScannerEffect) return;
    hiddenScannerEffect->SetActive(true);
    // The marker gets the visible layer after the unit has been hidden, since the recursive change
    // would take it along if it hangs below the unit.
    PutOnLayer(hiddenScannerEffect, LayerManager::unitAI);
}

bool UnitQN::IsHidden() const { return object().layer == LayerManager::unitAIInv; }

// A player's unit counts as visible on whatever layer it stands, so this is not simply the
// opposite of IsHidden.
bool UnitQN::IsVisibleToPlayer() const { return IsOfPlayerFaction() || object().layer == LayerManager::unitAI; }

// Without fog every unit is shown. With fog, an enemy that has no tile is seen by nobody and gets
// hidden, whereas AIUnitCheckFogOfWar leaves its layer as it was.
void UnitQN::RefreshVisibility() {
    if (GameControlQN::IsPlayerFaction(factionID)) {
        if (HasStarted()) Utility::SetActive(hiddenScannerEffect, false);
        PutOnLayer(object(), LayerManager::unit);
        return;
    }
    const auto seesThisUnit = [this](Ref<UnitQN> watcher) {
        return watcher->occupiedTile && occupiedTile && GridManager::IsInLOS(watcher->occupiedTile, occupiedTile);
    };
    if (!GameControlQN::EnableFogOfWar() || std::ranges::any_of(PlayerFactionUnits(), seesThisUnit)) {
        SetToVisible();
    } else {
        SetToInvisible();
    }
}

void UnitQN::AIUnitCheckFogOfWar() {
    if (IsOfPlayerFaction() || !occupiedTile) return;
    const auto seesThisUnit = [this](Ref<UnitQN> watcher) {
        return !watcher->IsDestroyed() && watcher->occupiedTile &&
               watcher->sight >= GridManager::Distance(watcher->occupiedTile, occupiedTile) &&
               GridManager::IsInLOS(watcher->object().Position(), occupiedTile->pos);
    };
    if (std::ranges::any_of(PlayerFactionUnits(), seesThisUnit)) {
        SetToVisible();
    } else {
        SetToInvisible();
    }
}

void UnitQN::OnBattleStart() {
    if (GameControlQN::EnableFogOfWar()) AIUnitCheckFogOfWar();
}

// Only a player's unit of another faction can change what is seen of this one, so other callers
// are ignored.
void UnitQN::OnCheckFogOfWar(Ref<UnitQN> unit) {
    if (unit->factionID != factionID && GameControlQN::EnableFogOfWar() && unit->IsOfPlayerFaction()) {
        AIUnitCheckFogOfWar();
    }
}

void UnitQN::TestForVisible() { onNewPositionE.Raise(this); }

} // namespace sixfold
