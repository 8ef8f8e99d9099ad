/*
 * Plays the computer's turns as coroutines. A turn starts with a whole faction or a single unit,
 * waits for the battle to begin, plays its units one after another and ends by passing the turn
 * on. Each unit is played by its own routine: it first uses an ability if one is chosen, then
 * moves and attacks. The two sides meet in unitInAction, which is raised before a unit starts and
 * must be lowered on every way out, because the turn waits for it.
 */
#include "game/battle/ai_manager.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/frontend/camera_control.h"
#include "game/grid/a_star.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"

namespace sixfold {

namespace {

const RegisterComponents<AIManager> registered;

constexpr float kPauseBeforeTurn = 1;
constexpr float kPauseAfterTurn = 0.5F;
constexpr float kPauseAfterAimedAbility = 5.5F;
constexpr float kPauseAfterAbilityClip = 1.5F;
constexpr float kPauseWithoutAnimator = 0.5F;

// Null is tested first, so callers may pass a unit that no longer exists.
bool IsOnBoard(Ref<UnitQN> unit) { return unit && !unit->IsDestroyed() && unit->occupiedTile; }

Routine WaitForAction() {
    while (GameControlQN::IsActionInProgress()) co_await NextFrame();
}

/// The first turn may fall to the computer while the player is still reading the briefing.
Routine WaitToBegin() {
    while (GameControlQN::instance->equipMgr && !GameControlQN::instance->battleStarted) co_await NextFrame();
    co_await WaitForAction();
    co_await Seconds(kPauseBeforeTurn);
}

/// A hidden unit must not give itself away, so the camera rests on the party instead.
void FocusCamera(Ref<UnitQN> unit) {
    const Ref<CameraControl> camera = CameraControl::instance;
    if (!camera) return;
    if (unit->IsVisibleToPlayer()) {
        camera->LerpToUnitAlways(unit);
    } else if (const UnitList heroes = UnitControl::GetAllUnitsOfFaction(kHeroFactionID); !heroes.empty()) {
        camera->LerpToUnit(heroes.front());
    }
}

float AnimatorWait(const UnitQN& unit) {
    if (!unit.animationQN || unit.animationQN->animArray.empty()) return kPauseWithoutAnimator;
    const Asset<AnimationClip> clip = unit.animationQN->animArray.front()->CurrentClip();
    return clip ? clip->length : kPauseWithoutAnimator;
}

float AnimationWait(const UnitQN& unit, const UnitAbility& ability) {
    if (!unit.animationQN) return 0;
    if (unit.animationQN->usesAnimator) return AnimatorWait(unit);
    const Ref<Object> body = unit.animationQN->idleAniBody;
    const Ref<ClipAnimation> clips = body ? body->Get<ClipAnimation>() : nullptr;
    // A 2 second clip named after the ability gives a wait of 3.5 seconds. Without such a clip the
    // result is 0, and UseAbility falls back on the ability's own delays.
    return clips && clips->HasClip(ability.name) ? clips->ClipLength(ability.name) + kPauseAfterAbilityClip : 0;
}

} // namespace

void AIManager::Describe(Schema<AIManager>& schema) {
    schema.Field("delayBetweenUnit", &AIManager::delayBetweenUnit).Field("aIStance", &AIManager::aIStance);
}

void AIManager::AIRoutine(int turnID) { instance->StartRoutine(instance->DoAIRoutine(turnID)); }

void AIManager::MoveUnit(Ref<UnitQN> unit) { instance->StartRoutine(instance->DoAIRoutineSingleUnit(unit)); }

void AIManager::ClearUnitInActionFlag() {
    if (instance) instance->unitInAction = false;
}

void AIManager::EndTurn() {
    if (!GameControlQN::battleEnded) GameControlQN::OnEndTurn();
}

Routine AIManager::SkippedAIRoutine() {
    co_await Seconds(kPauseBeforeTurn);
    EndTurn();
}

/// Units die and change sides during the turn, so those who have acted are remembered by name, not by position.
Routine AIManager::DoAIRoutine(int turnID) {
    co_await WaitToBegin();
    const std::shared_ptr<Faction> faction = UnitControl::GetFactionInTurn(turnID);
    const bool freeOrder = GameControlQN::GetMoveOrder() == MoveOrder::Free;
    // This copy freezes the list. In free order a unit that joins the faction later in the turn is
    // not played; in a fixed order it still gets its go.
    const UnitList presentAtStart = faction->allUnitList;
    UnitList acted;

    while (!GameControlQN::battleEnded) {
        // Built afresh on each pass, because the faction's list can change while a unit is being
        // played. With A, B and C in fixed order, if B dies during A's action, the next pass
        // leaves only C.
        UnitList waiting = faction->allUnitList;
        std::erase_if(waiting, [&](Ref<UnitQN> unit) {
            return !IsOnBoard(unit) || Contains(acted, unit) || (freeOrder && !Contains(presentAtStart, unit));
        });
        if (waiting.empty()) break;

        const Ref<UnitQN> unit = freeOrder ? Random::Pick(waiting) : waiting.front();
        // Noted before the unit plays, so even one that does nothing is not picked again and the
        // loop comes to an end.
        acted.push_back(unit);
        co_await PlayUnit(unit);
        co_await Seconds(delayBetweenUnit);
    }
    faction->allUnitMoved = true;
    co_await Seconds(kPauseAfterTurn);
    EndTurn();
}

Routine AIManager::DoAIRoutineSingleUnit(Ref<UnitQN> unit) {
    co_await WaitToBegin();
    // A recruit that was first in the order has joined the player during the briefing.
    if (IsOnBoard(unit) && !GameControlQN::IsPlayerFaction(unit->factionID)) co_await PlayUnit(unit);
    // Reached even when the unit was not played; otherwise the battle would stay stuck on this
    // turn.
    EndTurn();
}

Routine AIManager::PlayUnit(Ref<UnitQN> unit) {
    // Raised before the routine starts, since DoMoveUnit may lower it. Raised afterwards, it could
    // overwrite that signal and leave the loop below waiting for ever.
    unitInAction = true;
    StartRoutine(DoMoveUnit(unit));
    co_await NextFrame();
    co_await NextFrame();
    // The flag alone is not enough: actions may still be playing, or the unit itself may be busy.
    // The unit is asked only while it is on the board, as it may have died meanwhile.
    while (unitInAction || GameControlQN::IsActionInProgress() || (IsOnBoard(unit) && unit->InAction())) {
        co_await NextFrame();
    }
}

Routine AIManager::DoMoveUnit(Ref<UnitQN> unit) {
    co_await WaitForAction();
    // Kept for comparison after the ability, which may leave the unit on another side.
    const int factionID = unit->factionID;
    RefreshCurrentAIStatus(unit);
    if (IsOnBoard(unit) && !unit->IsStunned()) {
        AssessUnit(unit);
        if (const auto choice = ChooseAbility(unit)) co_await UseAbility(unit, *choice);
    }
    // No move follows in these cases, so the flag has to be lowered here, or PlayUnit would never
    // return.
    if (!IsOnBoard(unit) || unit->factionID != factionID || GameControlQN::battleEnded) {
        unitInAction = false;
        co_return;
    }
    FocusCamera(unit);
    // Stun is asked about again, after the ability has played out. A null destination makes GoTo
    // finish the unit without a move.
    GoTo(unit, unit->IsStunned() ? nullptr : ChooseDestination(unit));
}

Routine AIManager::UseAbility(Ref<UnitQN> unit, AbilityChoice choice) {
    const AbilityPtr ability = unit->unitAbilityList.at(choice.index);
    // The pause below is the longer of this and the ability's two delays added up. Aimed at a
    // unit, with delays of 1 and 2 seconds, it lasts 5.5 seconds; with no clip to wait for, it
    // lasts 3.
    float wait = 0;
    if (choice.target) {
        unit->SetActiveAbilityPendingTarget(ability);
        unit->UnitAbilityTargetSelected(choice.target);
        unit->ShowUnitStatusMessage(ability->name);
        wait = choice.atUnit ? kPauseAfterAimedAbility : AnimatorWait(*unit);
    } else {
        unit->ActivateAbility(choice.index);
        wait = AnimationWait(*unit, *ability);
    }
    // The unit's next step depends on what the ability did: it may have moved the unit, or killed it.
    co_await Seconds(std::max(wait, ability->delay + ability->applyEffectDelay));
    co_await NextFrame();
    co_await NextFrame();
    co_await WaitForAction();
}

void AIManager::GoTo(Ref<UnitQN> unit, Ref<Tile> destination) {
    const bool stays = destination == unit->occupiedTile;
    if (stays) Log::Debug("Destination tile is occupied tile");
    // Staying put is worth an action only if ChooseDestination left targets on the tile;
    // AIHostileList carries that answer here.
    if (!destination || (stays && destination->AIHostileList.empty())) {
        NoActionForUnit(unit);
        return;
    }
    // The path search comes last, so it runs only under fog, for a real move to a tile with no
    // noted target.
    const bool unseen = !stays && GameControlQN::EnableFogOfWar() && destination->AIHostileList.empty() &&
                        !CheckEncounterOnPath(unit->occupiedTile, destination);
    if (unseen) MoveUnitToTileInstant(unit, destination);
    // When MoveAttack returns true the flag stays up, and PlayUnit goes on waiting until
    // ClearUnitInActionFlag is called.
    if (unseen || !unit->MoveAttack(destination, stays)) NoActionForUnit(unit);
}

void AIManager::NoActionForUnit(Ref<UnitQN> unit) {
    UnitControl::MoveUnit(unit);
    unit->CompleteAllAction(0);
    unitInAction = false;
}

/// Nobody is watching, so the player is spared the wait for the walk.
void AIManager::MoveUnitToTileInstant(Ref<UnitQN> unit, Ref<Tile> tile) {
    TileList path = AStar::SearchToOccupiedTile(unit->occupiedTile, tile);
    // The destination may be a hostile's own tile. Dropping it makes the unit stop beside its
    // target.
    if (!path.empty() && path.back()->unit) path.pop_back();
    // The first tile of the path counts as the starting point, so the index equals the number of
    // steps. Six tiles and a range of 4 give min(5, 4) = 4, hence path[4]. An empty path gives -1
    // and a lone tile 0; both return below, before the path is indexed.
    const int steps = std::min(Count(path) - 1, unit->GetMoveRange());
    if (steps < 1) return;

    const Ref<Tile> target = path[steps];
    // Taking a held tile would overwrite its link to the other unit, so the mover stays where it
    // is.
    if (target->unit) {
        Log::Warning("Error - tile was occupied!  FLOW ERROR IDENTIFIED!");
        return;
    }
    // Unit and tile point at each other, so both links change together. The old tile is cleared
    // first, while the unit still leads to it.
    unit->occupiedTile->ClearUnit();
    unit->occupiedTile = target;
    target->unit = unit;
    unit->object().SetPosition(target->pos);
}

} // namespace sixfold
