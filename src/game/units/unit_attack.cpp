// Attack orders and the routines that play them out. The rules of one attack are in attack_instance.cpp.

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/camera_control.h"
#include "game/grid/a_star.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/shoot_object_qn.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"
#include "game/units/unit_qn_audio.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

// The times here are in seconds. This one is the longest that a melee attack waits for its
// animation to report the blow.
constexpr float kBlowTimeout = 5;
constexpr float kFollowThrough = 0.5F;
constexpr float kShotSpacing = 0.05F;
constexpr float kRecoilTime = 0.15F;
constexpr float kItemThrowTime = 0.5F;
constexpr float kCounterDelay = 1.5F;
constexpr float kHitPause = 0.1F;
constexpr float kCompletionDelay = 0.25F;
constexpr std::size_t kHexSides = 6;

// The list must not be empty, since the sum is divided by its size. Attack turns empty lists away
// before a routine starts.
Vec3 CentreOf(const TileList& tiles) {
    Vec3 sum{};
    for (const Ref<Tile> tile : tiles) sum += tile->pos;
    return sum / static_cast<float>(tiles.size());
}

/// Waits for an animation event to lower one of the hub's flags.
Routine WaitForCue(bool* flag, float timeout) {
    *flag = true;
    // The timeout keeps the attack going if the animation never sends its event; the flag then
    // stays raised until the next wait sets it anew.
    for (float elapsed = 0; *flag && elapsed < timeout; elapsed += Clock::DeltaTime()) co_await NextFrame();
}

Ref<ShootObjectQN> MakeShot(Ref<Object> shotTemplate, Ref<Object> muzzle) {
    return Instantiate(shotTemplate, muzzle->Position(), muzzle->Rotation())->Get<ShootObjectQN>();
}

float CompletionDelay(const AttackInstance& attack) {
    return attack.destroyed ? attack.destroyEffectDuration : kCompletionDelay;
}

} // namespace

bool UnitQN::Attack(Ref<UnitQN> target) { return Attack(target->occupiedTile); }

bool UnitQN::Attack(Ref<Tile> targetTile) { return targetTile && Attack(TileList{targetTile}); }

// False means that nothing was spent: the refusals come first, and PayForAttack changes nothing
// when it refuses. An attack made through an ability is not charged here and does not use up one
// of the unit's attacks.
bool UnitQN::Attack(const TileList& targetTileList, AbilityPtr ability) {
    if (IsStunned() || IsDestroyed() || targetTileList.empty()) return false;
    if (!ability && !PayForAttack()) return false;
    if (IsOfPlayerFaction()) hud::RefreshSummary(this);
    hud::HideTargetBox();
    UnitControl::MoveUnit(this);
    ConsiderActionCamera(targetTileList.front());
    SelectQuietly(occupiedTile);

    // Decided before the ability is moved into the attack below, after which the pointer would be
    // empty.
    const bool melee = ability ? ability->shootMode == AbilityShootMode::None : StrikesInMelee(targetTileList.front());
    const auto attack = std::make_shared<AttackInstance>();
    attack->type = melee ? AttackType::Melee_Normal : AttackType::Range_Normal;
    attack->unitAbility = std::move(ability);
    attack->srcUnit = this;
    StartRoutine(melee ? AttackRoutineMelee(targetTileList, attack) : AttackRoutineRange(targetTileList, attack));

    if (attacked) GridManager::ClearHostileList();
    return true;
}

// Both limits apply under the per-attack rule: the points must suffice and an attack must remain.
// With 5 points and a cost of 3, 2 are left; with two attacks remaining, the first leaves one and
// the second sets attacked.
bool UnitQN::PayForAttack() {
    if (attacked || attackDisabled > 0) return false;
    if (GameControlQN::AttackAPCostRule() == AttackAPCostRule::PerAttack) {
        if (AP < APCostAttack) {
            Log::Debug("Insufficient AP");
            GameControlQN::DisplayMessage("Insufficient AP");
            return false;
        }
        AP -= std::max(1, APCostAttack);
        hud::ShowUndoMove(false);
    }
    if (--attackRemain <= 0) attacked = true;
    return true;
}

void UnitQN::ConsiderActionCamera(Ref<Tile> targetTile) {
    // Only faction 0 gets the camera. A frequency of 0 rules it out, because no roll lies below 0.
    if (Random::Value() >= GameControlQN::GetActionCamFrequency() || factionID != 0) return;
    // The camera swings round the attacker and needs open ground on every side.
    const TileList& around = occupiedTile->neighbours;
    if (around.size() >= kHexSides && std::ranges::all_of(around, [](Ref<Tile> tile) { return tile->walkable; })) {
        CameraControl::ActionCam(occupiedTile, targetTile);
    }
}

// Only a hybrid unit decides by distance: with attackRangeMelee 1 it strikes at a neighbouring
// tile and shoots at one two steps away.
bool UnitQN::StrikesInMelee(Ref<Tile> targetTile) const {
    if (attackMode != AttackMode::Hybrid) return attackMode == AttackMode::Melee;
    return AStar::Distance(occupiedTile, targetTile) <= attackRangeMelee;
}

void UnitQN::FaceOff(const TileList& targetTiles) {
    if (!Faces(object(), targetTiles.front()->pos - occupiedTile->pos)) animationQN->PlayRotate();
    for (const Ref<Tile> tile : targetTiles) {
        // The attacker is left out because its own tile can be among the targets.
        if (tile->unit && tile->unit != Ref<UnitQN>(this)) tile->unit->RotateToUnit(this);
    }
}

Routine UnitQN::AttackRoutineMelee(TileList targetTiles, AttackPtr attack) {
    co_await ClaimAction();
    FaceOff(targetTiles);
    co_await TurnTowards(CentreOf(targetTiles) - object().Position());

    // Entered before the blow and settled by CountHit at the end, which runs even if the target
    // has gone; otherwise the action would never complete.
    ++HitsOwed(*attack);
    audioQN->PlayMeleeAttack();
    animationQN->PlayMeleeAttack();
    hud::ShowUndoMove(false);
    if (!IsDestroyed()) co_await WaitForCue(&UIWidgets::waitForHit, kBlowTimeout);

    // The unit is read from the tile only after the wait, as it may have left or died in the
    // meantime. Only the first tile is struck.
    if (const Ref<UnitQN> target = targetTiles.front()->unit; target && occupiedTile) {
        attack->Process(target);
        target->ApplyHitEffect(attack);
    }
    // Puts the attacker back on its tile in case the animation has carried it away.
    if (!IsDestroyed()) object().SetPosition(occupiedTile->pos);
    co_await Seconds(kFollowThrough);
    CountHit(attack);
    GameControlQN::overwatchAttackInProgress = false;
}

Routine UnitQN::AttackRoutineRange(TileList targetTiles, AttackPtr attack) {
    const AbilityPtr ability = attack->unitAbility;
    co_await ClaimAction();
    hud::ShowUndoMove(false);
    if (!ability && (!IsOfPlayerFaction() || GameControlQN::IsPlayerTurn())) audioQN->PlayRangeAttack();
    FaceOff(targetTiles);

    // One hit is owed for every shot that carries the attack, so the action completes once, with the last.
    const bool singleShot = ability && ability->shootMode == AbilityShootMode::ShootToCenter;
    // Added in full before the first shot leaves, so an early hit cannot bring the count to zero
    // while others are to come. Three tiles owe three hits, but a shot at their centre owes one.
    HitsOwed(*attack) += singleShot ? 1 : static_cast<int>(targetTiles.size());
    if (turretObject) co_await AimTurret(CentreOf(targetTiles));
    co_await AnimateShot(ability);
    if (ability) {
        co_await FireAbilityShots(targetTiles, attack);
    } else {
        co_await FirePlainShots(targetTiles, attack);
    }
    co_await Seconds(kRecoilTime);
    GameControlQN::overwatchAttackInProgress = false;
}

// A plain attack waits for the animation's cue, for shootDelayTime at most. An ability from one of
// the unit's slots waits for the time that its own animation returns; others use an item
// animation, or none and no wait if playNoAnimation is set.
Routine UnitQN::AnimateShot(AbilityPtr ability) {
    if (!ability) {
        Log::Debug("Played Attack Animation");
        animationQN->PlayRangeAttack();
        co_await WaitForCue(&UIWidgets::waitForShoot, shootDelayTime);
        co_return;
    }
    Log::Debug("Getting to play item ability animation");
    if (AbilitySlot(*ability) < kAbilitySlots) {
        co_await Seconds(animationQN->PlayRangeAttack(ability->name));
    } else if (!ability->playNoAnimation) {
        animationQN->PlayAnimatorItemAbility(Decor::Range(0, kItemAnimations));
        co_await Seconds(kItemThrowTime);
    }
}

Routine UnitQN::FirePlainShots(TileList targetTiles, AttackPtr attack) {
    for (const Ref<Tile> tile : targetTiles) {
        const Ref<UnitQN> target = tile->unit;
        if (!target || !occupiedTile) {
            // An empty tile was counted among the hits owed, so it has to be settled without a
            // shot.
            HitTarget(nullptr, attack);
            continue;
        }
        attack->Process(target);
        for (std::size_t muzzle = 0; muzzle < shootPoints.size(); ++muzzle) {
            // Only the first muzzle's shot carries the attack, so two targets and three muzzles
            // make six shots but two hits. It carries a clone because the shared attack is
            // processed again for the next target while this shot may still be flying.
            const AttackPtr carried = muzzle == 0 ? attack->Clone() : nullptr;
            MakeShot(shootObject, shootPoints[muzzle])->Shoot(target, carried, attack->missed);
            co_await Seconds(shootPointDelay);
        }
        co_await Seconds(kShotSpacing);
    }
}

Routine UnitQN::FireAbilityShots(TileList targetTiles, AttackPtr attack) {
    const AbilityPtr ability = attack->unitAbility;
    const Ref<Object> shotTemplate = ability->shootObject ? ability->shootObject : shootObject;
    // Five shots from two muzzles become 2, and 0 becomes 1. The unit needs at least one shoot
    // point, because the upper bound must not be below the lower.
    const int shots = std::clamp(ability->numShots, 1, static_cast<int>(shootPoints.size()));
    const bool atCentre = ability->shootMode == AbilityShootMode::ShootToCenter;

    for (const Ref<Tile> tile : targetTiles) {
        for (int muzzle = 0; muzzle < shots; ++muzzle) {
            const Ref<ShootObjectQN> shot = MakeShot(shotTemplate, shootPoints[muzzle]);
            // The last shot of a volley carries the attack; those before it are for show. Two
            // shots at each of three tiles thus make three hits.
            const AttackPtr carried = muzzle == shots - 1 ? attack : nullptr;
            if (carried) shot->SetAbilityTargetTile(abilityTargetTile);
            if (atCentre) {
                shot->Shoot(CentreOf(targetTiles), targetTiles, carried);
            } else if (tile->unit) {
                shot->Shoot(tile->unit, carried);
            } else {
                shot->Shoot(tile, carried);
            }
            co_await Seconds(kShotSpacing);
        }
        // One volley at the centre covers all the tiles, which matches the single hit owed for it.
        if (atCentre) break;
        co_await Seconds(kShotSpacing);
    }
}

Routine UnitQN::CounterAttackRoutine(Ref<UnitQN> srcUnit) {
    // Used up before the delay, so that an attack arriving meanwhile finds the lower count.
    --counterAttackRemain;
    hud::RefreshReadOuts();
    co_await Seconds(kCounterDelay);
    if (srcUnit && !srcUnit->IsDestroyed() && !IsDestroyed()) {
        CounterAttack(srcUnit);
    } else {
        // The attacker's action still waits for this answer.
        (srcUnit ? srcUnit : Ref<UnitQN>(this))->CompleteAllAction(kCompletionDelay);
    }
}

// Nothing is paid here; the counter-attack was already taken off in CounterAttackRoutine. The
// target is stored in the attack so that CountHit can report back to the unit being answered.
void UnitQN::CounterAttack(Ref<UnitQN> target) {
    const TileList tiles{target->occupiedTile};
    const bool melee = StrikesInMelee(target->occupiedTile);
    const auto attack = std::make_shared<AttackInstance>();
    attack->type = melee ? AttackType::Melee_Counter : AttackType::Range_Counter;
    attack->srcUnit = this;
    attack->targetUnit = target;
    ShowUnitStatusMessage("Counter Attack");
    StartRoutine(melee ? AttackRoutineMelee(tiles, attack) : AttackRoutineRange(tiles, attack));
}

void UnitQN::HitTarget(Ref<UnitQN> target, AttackPtr attInstance) {
    StartRoutine(DoHitTarget(target, std::move(attInstance)));
}

// Without a target only the count goes down, after the same pause.
Routine UnitQN::DoHitTarget(Ref<UnitQN> target, AttackPtr attack) {
    if (target) target->ApplyHitEffect(attack);
    co_await Seconds(kHitPause);
    CountHit(attack);
}

// Counters are counted apart, so an answer in progress does not mix with the hits of the unit's
// own action.
int& UnitQN::HitsOwed(const AttackInstance& attack) { return attack.IsCounter() ? counterQueued : actionQueued; }

void UnitQN::CountHit(const AttackPtr& attack) {
    int& owed = attack ? HitsOwed(*attack) : actionQueued;
    if (--owed > 0) return;
    // Set back to zero in case a stray hit took it below, which would make the next attack
    // complete too late or too early.
    owed = 0;
    if (!attack) {
        CompleteAllAction(kCompletionDelay);
    } else if (attack->IsCounter() && attack->targetUnit) {
        // The unit that was answered finishes its action now, because it had been waiting for this
        // counter. When an attack is still being countered, neither branch completes it here;
        // CounterAttackComplete or CounterAttackRoutine does so later.
        attack->targetUnit->CounterAttackComplete(attack);
    } else if (!attack->counterAttacking) {
        CompleteAllAction(CompletionDelay(*attack));
    }
}

void UnitQN::CounterAttackComplete(const AttackPtr& attInstance) { CompleteAllAction(CompletionDelay(*attInstance)); }

} // namespace sixfold
