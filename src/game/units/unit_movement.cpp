/*
 * Walks units over the grid, lets them attack where the walk ends and fires overwatch shots. Move
 * and MoveAttack do their checks and first bookkeeping at once and leave the rest to a routine. A
 * walk clears the start tile, waits for ClaimAction, and afterwards brings charge bonus, movement
 * passives and auras up to date for the new place. Action points, actionQueued and isCharging
 * carry the state between these steps.
 */
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/ai_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/frontend/camera_control.h"
#include "game/grid/a_star.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

constexpr int kStepsToCharge = 4;
constexpr float kPause = 0.25F;
constexpr float kCompletionDelay = 0.1F;
/// Lets an animated figure settle out of its walk before it strikes.
constexpr float kSettleTime = 0.85F;

// A path includes its start tile: 5 tiles are 4 steps. An empty path would give -1, so callers
// first replace it with the start tile.
int Steps(const TileList& path) { return static_cast<int>(path.size()) - 1; }

/// How often `points` pay for something; what costs nothing still takes a point each time.
int Affordable(int points, int cost) { return points / std::max(1, cost); }

bool PaysPerTile() { return GameControlQN::MovementAPCostRule() == MovementAPCostRule::PerTile; }
bool PaysPerMove() { return GameControlQN::MovementAPCostRule() == MovementAPCostRule::PerMove; }
bool PaysPerAttack() { return GameControlQN::AttackAPCostRule() == AttackAPCostRule::PerAttack; }

bool CanBeAttacked(Ref<UnitQN> unit) { return unit && !unit->IsDestroyed(); }

Ref<UnitQN> DrawLivingTarget(std::vector<Ref<UnitQN>>& candidates) {
    std::erase_if(candidates, [](Ref<UnitQN> unit) { return !CanBeAttacked(unit); });
    return candidates.empty() ? nullptr : Random::Pick(candidates);
}

} // namespace

// A disabled or stunned unit has its whole range written off as walked. Otherwise, under action
// point rules, the range follows from the points left: 7 AP at a cost of 3 give 2 tiles.
void UnitQN::RefreshMaxMoveRange() {
    moved = movementDisabled != 0 || IsStunned();
    if (moved) {
        tilesMovedThisTurn = GetMoveRange();
    } else if (UsesActionPointRules()) {
        movementRange = Affordable(AP, GetAPCostMove());
    }
}

void UnitQN::RefreshMaxAttack() {
    if (!UsesActionPointRules()) return;
    // Derived from the points left, so it has to be refreshed whenever AP or the cost changes.
    attackPerTurn = attackRemain = Affordable(AP, GetAPCostAttack());
    if (attackRemain >= 1) attacked = false;
}

void UnitQN::EndAttacksIfUnaffordable() {
    if (!UsesActionPointRules() || AP >= GetAPCostAttack()) return;
    attackPerTurn = 0;
    attacked = true;
}

void UnitQN::BoostAPCostAttack(int val) {
    if (IsDestroyed()) return;
    APCostAttack += val;
    RefreshMaxAttack();
}

void UnitQN::BoostAPCostMove(int val) {
    if (IsDestroyed()) return;
    APCostMove += val;
    RefreshMaxMoveRange();
}

// Returns false with nothing changed when the unit cannot walk. True means that the walk has been
// started, not finished; MoveRoutine lowers actionQueued again at its end.
bool UnitQN::Move(Ref<Tile> newTile, bool isUndoMove) {
    if ((moved && IsStunned()) || movementDisabled > 0 || IsDestroyed()) return false;
    ++actionQueued;
    UnitControl::MoveUnit(this);
    if (PaysPerMove()) AP -= std::max(1, APCostMove);
    if (occupiedTile) occupiedTile->ClearUnit();
    GridManager::Deselect();
    StartRoutine(MoveRoutine(occupiedTile, newTile, isUndoMove));
    return true;
}

Routine UnitQN::MoveRoutine(Ref<Tile> origin, Ref<Tile> target, bool isUndoMove) {
    playSelectSounds = false;
    StartRoutine(RotateTurretToOrigin());
    TileList path = AStar::SearchWalkableTile(origin, target);
    // Without a way to the target the path has 0 steps, and the routine still runs on to close the
    // queued action.
    if (path.empty() || path.back() != target) path = {origin};
    // An undo gives the steps back: 4 out and 4 back leave 0. The movement passives judge by this
    // sum.
    tilesMovedThisTurn += isUndoMove ? -Steps(path) : Steps(path);

    co_await ClaimAction();
    hud::HideTargetBox();
    // Settled before the walk and read by UpdateChargeBonus after it. Walking a move back does not
    // count as a charge.
    isCharging = !isUndoMove && hasChargeBonus && Steps(path) >= kStepsToCharge;
    BeginWalk(path, true);
    if (!isUndoMove) {
        lastMoveOriginTile = origin;
        if (PaysPerTile()) {
            lastMoveAPValue = AP;
            AP -= std::max(1, APCostMove) * Steps(path);
        }
    }
    // Cleared right before the walk, so that it tells of shots drawn by this walk alone.
    drewFire_ = false;
    co_await Walk(path, true);

    EndWalk();
    // What has been picked up cannot be put back, nor a shot that a watcher has fired called back.
    if (IsOfPlayerFaction() && !isUndoMove)
        hud::ShowUndoMove(!IsDestroyed() && !occupiedTile->collectible && !drewFire_);
    co_await Seconds(kPause);
    // Of several queued moves, the last to finish completes the action.
    if (--actionQueued <= 0) {
        actionQueued = 0;
        CompleteAllAction(kCompletionDelay);
    }
    // The unit may have died on its way. Auras must still be refreshed, but the steps below need a
    // living unit on a tile.
    if (IsDestroyed()) {
        RefreshAuraAbilities();
        co_return;
    }

    ReselectAfterMove();
    co_await UpdateChargeBonus();
    RefreshMovementPassives();
    AnnounceEncirclements();
    RefreshAuraAbilities();
}

void UnitQN::ReselectAfterMove() {
    EndAttacksIfUnaffordable();
    playSelectSounds = false;
    SimulateClickOnCharacter();
    Select();
    playSelectSounds = true;
    BlockNavigation();
    hud::RefreshSummary(this);
    occupiedTile->OnTouchMouseExit();
}

// Attacking on the spot is barred by attackDisabled, walking by movementDisabled unless attackOnly
// is set. False means that nothing has been spent.
bool UnitQN::MoveAttack(Ref<Tile> destinationTile, bool attackOnly) {
    const bool staysPut = destinationTile == occupiedTile;
    if (IsStunned() || IsDestroyed()) return false;
    if (staysPut ? attackDisabled > 0 : !attackOnly && movementDisabled > 0) return false;

    if (--moveRemain <= 0) moved = true;
    UnitControl::MoveUnit(this);
    if (PaysPerMove()) RefreshMaxMoveRange();
    if (PaysPerAttack()) RefreshMaxAttack();
    // movementRange is handed over as a value, so the refreshes have to come before this line.
    StartRoutine(MoveAttackRoutine(occupiedTile, destinationTile, movementRange));
    return true;
}

Routine UnitQN::MoveAttackRoutine(Ref<Tile> origin, Ref<Tile> target, int range) {
    if (origin != target) co_await Approach(origin, target, range);
    BlockNavigation();
    co_await AttackWhatIsInRange();
    AIManager::ClearUnitInActionFlag();
}

Routine UnitQN::Approach(Ref<Tile> origin, Ref<Tile> target, int range) {
    origin->ClearUnit();
    StartRoutine(RotateTurretToOrigin());
    // The target may be an enemy's tile, so the path is cut back until its end is free and within
    // range. With range 3 and an enemy 5 steps away, the enemy's tile and the one before it go,
    // which leaves 3 steps. If each tile on the way is taken, the start tile remains.
    TileList path = AStar::SearchToOccupiedTile(origin, target);
    if (path.empty()) path = {origin};
    while (Steps(path) > 0 && (path.back()->unit || Steps(path) > range)) path.pop_back();

    co_await ClaimAction();
    if (Steps(path) > 0) {
        // Paid after the path has been cut, so tiles that are not walked cost nothing.
        if (PaysPerTile()) AP -= GetAPCostMove() * Steps(path);
        isCharging = hasChargeBonus && Steps(path) >= kStepsToCharge;
        BeginWalk(path, false);
    }
    // Counted even for 0 steps and lowered again at the end, so the action stays queued until
    // bonus and passives are up to date.
    ++actionQueued;
    co_await Walk(path, false);
    EndWalk();
    if (!IsDestroyed()) {
        co_await UpdateChargeBonus();
        RefreshMovementPassives();
        RefreshAuraAbilities();
        AnnounceEncirclements();
    }
    actionQueued = std::max(0, actionQueued - 1);
}

// Strikes one target until it falls, then draws another at random from those seen from the final
// tile. The loop does not lower attackRemain itself; it ends when attacks or targets run out,
// Attack refuses or the unit dies.
Routine UnitQN::AttackWhatIsInRange() {
    std::vector<Ref<UnitQN>> candidates;
    if (!IsDestroyed()) {
        candidates = UnitControl::GetVisibleHostileInRangeFromTile(occupiedTile, this, false);
        occupiedTile->AIHostileList = candidates;
        if (PaysPerAttack()) RefreshMaxAttack();
    }

    bool attackMade = false;
    Ref<UnitQN> target;
    while (attackRemain >= 1) {
        if (!CanBeAttacked(target)) target = DrawLivingTarget(candidates);
        if (!target) break;
        if (animationQN->usesAnimator) co_await Seconds(kSettleTime);
        // The target may have died during the wait; the next pass draws another.
        if (!CanBeAttacked(target)) continue;
        if (!Attack(target)) break;
        attackMade = true;
        while (GameControlQN::IsActionInProgress()) co_await NextFrame();
        if (IsDestroyed()) break;
        if (attackRemain >= 1) co_await Seconds(kPause);
    }
    // With no attack made, there is none that could complete the action, so it is completed here.
    if (!attackMade && !InAction()) CompleteAllAction(kCompletionDelay);
}

Routine UnitQN::UpdateChargeBonus() {
    const AbilityPtr bonus = hasChargeBonus ? AbilityManagerQN::GetUnitAbility(kChargeAbilityID) : nullptr;
    if (!bonus) co_return;
    const bool hasBonus = CheckForAbility(bonus->name);
    if (isCharging) {
        ShowUnitStatusMessage("Charge Bonus");
        // A second charge in a row shows the message but does not stack the bonus.
        if (!hasBonus) ApplyAbility(bonus);
    } else if (hasBonus) {
        ShowUnitStatusMessage("Charge Bonus Lost");
        RemoveAbility(bonus);
    } else {
        co_return;
    }
    co_await Seconds(kPause);
}

void UnitQN::AnnounceEncirclements() {
    if (!occupiedTile) return;
    // Arriving can close the ring around an enemy as well as around the mover.
    for (const Ref<UnitQN> enemy : UnitControl::GetAllHostilesWithinDistance(this, 1, false)) {
        if (enemy->isSurrounded()) enemy->ShowUnitStatusMessage("Surrounded");
    }
    if (isSurrounded()) ShowUnitStatusMessage("Surrounded");
    // Nobody crouches behind cover with an enemy beside them.
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnitsWithinDistance(occupiedTile, 1)) {
        unit->animationQN->GoToCorrectIdle();
    }
}

// Goes over a copy of the list, which a shot may change while the loop runs. Returns how many
// watchers fired.
int UnitQN::TriggerOverWatch() {
    int attacks = 0;
    for (const Ref<UnitQN> watcher : UnitList(UnitControl::GetAllUnit())) {
        if (watcher != Ref<UnitQN>(this) && watcher->CheckOverWatch(this)) ++attacks;
    }
    return attacks;
}

bool UnitQN::CheckOverWatch(Ref<UnitQN> unit) {
    if (!unit || !overwatching || unit->factionID == factionID) return false;
    // The fallen keep no watch, and nobody shoots at them.
    if (IsDestroyed() || unit->IsDestroyed()) return false;
    if (GridManager::Distance(unit->occupiedTile, occupiedTile) > GetUnitAttackRangeMax()) return false;
    Log::Debug("Attack In Range for Overwatch");
    if (GameControlQN::EnableFogOfWar()) {
        if (!occupiedTile || !unit->occupiedTile) {
            // Without both tiles there is no line to test, and the watcher fires all the same.
            Log::Debug("Error - Occupied tile or unit's occupied tile is NULL!!!");
        } else if (!GridManager::IsInLOS(unit->occupiedTile->pos, occupiedTile->pos)) {
            return false;
        }
        Log::Debug("Target in LOS for Overwatch");
    }
    // Used up before the shot, so one watch gives one shot even if the attack leads back here.
    overwatching = false;
    AttackOverWatch(unit);
    return true;
}

void UnitQN::AttackOverWatch(Ref<UnitQN> targetUnit) {
    GameControlQN::ActionCommenced();
    GameControlQN::overwatchAttackInProgress = true;
    GameControlQN::DisplayMessage("Overwatch!");
    const bool bothPlaced = occupiedTile && targetUnit->occupiedTile;
    if (bothPlaced && CameraControl::instance && CameraControl::instance->actionCam) {
        CameraControl::ActionCam(occupiedTile, targetUnit->occupiedTile);
    }
    targetUnit->animationQN->StopMove();
    targetUnit->animationQN->PlayIdle();
    Log::Debug("Overwatch Attack Made!");
    // A watcher off the board has nowhere to shoot from.
    if (occupiedTile && Attack(targetUnit->occupiedTile)) return;
    // No attack has started, so the flag is taken back and the action begun above is closed here.
    // After a started attack the flag is still set on return.
    GameControlQN::overwatchAttackInProgress = false;
    CompleteAllAction(0);
}

} // namespace sixfold
