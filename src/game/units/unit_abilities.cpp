// Setting abilities up, paying for them and using those that need no target.

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/party/xp_manager.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

/// Makes the ability the unit's own, on the side that the unit is on now.
void Claim(UnitAbility& ability, UnitQN& owner) {
    ability.castingUnit = owner;
    ability.factionID = owner.factionID;
    // The faction is written into the effect itself, so it has to be renewed whenever the unit may
    // have changed sides. That is why this runs at set-up and again in PayForAbility, which is
    // also where a chained ability that needs no target first gets its owner.
    for (EffectAttr& attr : ability.effectAttrs) {
        if (attr.type == EffectAttrType::ChangeTargetFaction) attr.valueAlt = static_cast<float>(owner.factionID);
    }
}

// The level bonus is added to the values already there, so a second call on the same ability would
// count it twice. At level 3 an attribute that qualifies gains 3 * kAmountPerLevel in both of its
// values.
void GrowWithOwner(UnitAbility& ability, const UnitQN& owner) {
    if (!ability.useFlatHitChance) {
        if (!ability.useRangeAttackSkill && !ability.useMeleeAttackSkill) {
            Log::Debug("Error - Ability: " + ability.name + " melee / range target selection not set!");
        }
        ability.hitChance = ability.useRangeAttackSkill ? owner.GetUnitRangeAttackWithoutMoraleImpact()
                                                        : owner.GetUnitMeleeAttackWithoutMoraleImpact();
    }
    for (EffectAttr& attr : ability.effectAttrs) {
        if (!attr.IsVital() || !attr.useDefaultDamageValue) continue;
        attr.value += static_cast<float>(kAmountPerLevel * owner.levelNum);
        attr.valueAlt += static_cast<float>(kAmountPerLevel * owner.levelNum);
    }
}

// Unless the chance is flat, it is worked out against this receiver at the moment of the roll, and
// the stored hitChance is not read. A caster that is gone or off the board gives 0, and so does an
// ability with neither attack skill set.
float ChanceToHit(const UnitAbility& ability, Ref<UnitQN> receiver) {
    if (ability.useFlatHitChance) return ability.hitChance;
    const Ref<UnitQN> caster = ability.castingUnit;
    if (!caster || !caster->occupiedTile) return 0;
    if (ability.useMeleeAttackSkill) return caster->GetTotalHitChanceMelee(receiver);
    return ability.useRangeAttackSkill ? caster->GetTotalHitChanceRange(receiver) : 0;
}

} // namespace

void UnitQN::InitAbility() {
    // A second call does nothing; otherwise the lists would hold each ability twice and the
    // passives would be applied again.
    if (std::exchange(abilityInitialized, true)) return;
    CloneAbilities(abilityIDList, unitAbilityList);
    CloneAbilities(onDeathAbilityIDList, unitOnDeathAbilityList);
    CloneAbilities(passiveAbilityIDList, unitPassiveAbilityList);

    Log::Debug("Start of Battle Passive Abilities Applied");
    ApplyNoMovementPassiveAbilities();
    ApplyLowMovementPassiveAbilities();
    ApplyAuraPassiveAbilities();
    RefreshManyEnemiesPassives();
}

void UnitQN::CloneAbilities(const std::vector<int>& IDs, std::vector<AbilityPtr>& clones) {
    for (const int ID : IDs) {
        const AbilityPtr ability = AbilityManagerQN::GetUnitAbility(ID);
        // An ID that yields no ability is skipped and leaves no gap. If the second of the IDs 4, 9
        // and 12 yields none, 12 sits at position 1, so a position in the ID list need not match
        // one in the clones.
        if (!ability) continue;
        ability->cooldown = 0;
        Claim(*ability, *this);
        GrowWithOwner(*ability, *this);
        clones.push_back(ability);
    }
}

// The first reason that holds is the one reported, so the order of the checks decides what the
// caller learns. The unit must hold totalCost, although PayForAbility takes only cost: with
// totalCost 5 and cost 2, a unit with 4 points is refused and one with 5 keeps 3.
int UnitQN::Availability(const UnitAbility& ability) const {
    if (activeAbilityPendingTarget && activeAbilityPendingTarget->ID == ability.ID) return kAbilityAwaitsTarget;
    if (attacked && !GameControlQN::AllowAbilityAfterAttack()) return kAbilityTurnEnded;
    if (IsStunned()) return kAbilityUserStunned;
    if (abilityDisabled > 0) return kAbilitiesDisabled;
    if (ability.useLimit > 0 && ability.useCount >= ability.useLimit) return kAbilityUsedUp;
    if (AP < ability.totalCost) return kAbilityLacksActionPoints;
    return ability.cooldown > 0 ? kAbilityOnCooldown : kAbilityAvailable;
}

// The argument is a position in the unit's list, not the ID of an ability; at() throws if it is
// out of range.
int UnitQN::IsAbilityAvailable(int ID) const { return Availability(*unitAbilityList.at(ID)); }

int UnitQN::IsItemAbilityAvailable(int ID) const { return Availability(*unitItemAbilityList.at(ID)); }

// True for a unit without abilities as well. An ability that is waiting for its target counts as
// unavailable here.
bool UnitQN::IsAllAbilityDisabled() const {
    return std::ranges::none_of(
        unitAbilityList, [this](const AbilityPtr& ability) { return Availability(*ability) == kAbilityAvailable; });
}

int UnitQN::ActivateAbility(int ID) { return UseFromList(unitAbilityList, ID); }

int UnitQN::ActivateItemAbility(int ID) { return UseFromList(unitItemAbilityList, ID); }

int UnitQN::UseFromList(const std::vector<AbilityPtr>& list, int position) {
    // A copy, so that the ability outlives its place in the list should its use change the list.
    const AbilityPtr ability = list.at(position); // NOLINT(performance-unnecessary-copy-initialization)
    // A refusal returns before the pending ability is touched, so a target choice in progress goes
    // on.
    if (const int refusal = Availability(*ability); refusal != kAbilityAvailable) return refusal;
    // The player has changed their mind while choosing a target for another ability.
    if (std::exchange(activeAbilityPendingTarget, nullptr) && GridManager::IsInTargetTileSelectMode()) {
        GridManager::ExitTargetTileSelectMode();
    }
    DoActivateAbility(ability);
    hud::ShowUndoMove(false);
    return kAbilityAvailable;
}

// An ability that needs a target is only parked here, and nothing is paid until a tile has been
// chosen. The result tells that the order was accepted, not that the ability worked: a failed roll
// returns kAbilityAvailable too.
int UnitQN::DoActivateAbility(const AbilityPtr& unitAbility) {
    const UnitAbility& ability = *unitAbility;
    if (ability.requireTargetSelection) {
        if (GameControlQN::IsPlayerFaction(factionID)) GridManager::SetTargetTileSelectMode(occupiedTile, unitAbility);
        activeAbilityPendingTarget = unitAbility;
        return kAbilityAvailable;
    }

    // Paid before the failure roll, so a failed use still costs its action points, its cooldown
    // and one of its limited uses.
    AbilityActivated(unitAbility, true);
    const Ref<XPManager> experience = ExperienceKeeper();
    if (ability.RollFailure()) {
        ShowAbilityFailure(ability);
        const char* outcome = IsResistible(ability.name) ? "performed" : "failed to perform";
        UIWidgets::AddLogMessage(fmt::format("{} {} {}.", trimmedUnitName, outcome, ability.name));
        if (experience) experience->AwardXPForAbilityFail(this, ability);
        GridManager::Select(occupiedTile);
        return kAbilityAvailable;
    }

    if (!IsOfPlayerFaction()) ShowUnitStatusMessage(ability.name);
    ShowAbilityUse(ability);
    TileList area = GridManager::GetTilesWithinRange(occupiedTile, ability.aoeRange);
    if (ability.includeCasterInEffect) area.push_back(occupiedTile);
    for (const Ref<Tile> tile : area) {
        if (Deliver(ability, tile)) ShowTargetEffect(ability, tile);
    }
    // Reached only after a successful roll; a failed ability sets off no chain.
    FollowChain(ability, occupiedTile);
    if (experience) experience->AwardXPForAbilitySuccess(this, ability);
    UIWidgets::AddLogMessage(fmt::format("{} performed the {} skill successfully.", trimmedUnitName, ability.name));
    return kAbilityAvailable;
}

void UnitQN::AbilityActivated(const AbilityPtr& uAB, bool reselect) {
    GameControlQN::LockUnitSwitching();
    UnitControl::MoveUnit(this);
    PayForAbility(*uAB);
    if (reselect) SelectQuietly(occupiedTile);
}

void UnitQN::PayForAbility(UnitAbility& ability) {
    Claim(ability, *this);
    if (ability.shootMode == AbilityShootMode::None) ShowAbilityAnimation(ability);
    abilityTriggered = true;
    AP -= ability.cost;
    // Comes after the deduction because it judges by the points that are left.
    EndAttacksIfUnaffordable();
    ability.cooldown = ability.cdDuration;
    ability.countTillNextTurn = TurnCycleLength();
    ++ability.useCount;
    // The unit may still attack afterwards if either flag is set; only an ability with both off
    // uses up its attack.
    if (!ability.includeCasterInEffect && !ability.enableAttackAfter) attacked = true;
}

// Each receiver gets its own clone, so what one does to its copy leaves the caster's ability and
// the other receivers alone. True means that delivery has begun, not that it hit, because a miss
// is rolled later in ApplyAbilityDelay.
bool UnitQN::Deliver(const UnitAbility& ability, Ref<Tile> tile) {
    if (ability.targetType == AbilityTargetType::AllTile) {
        tile->ApplyAbility(ability.Clone());
        return true;
    }
    if (!tile->unit || !ability.Targets(factionID, *tile->unit)) return false;
    StartRoutine(tile->unit->ApplyAbilityDelay(ability.Clone()));
    return true;
}

// The pointer is taken by value because the routine goes on after its caller has returned and must
// keep the clone alive.
Routine UnitQN::ApplyAbilityDelay(AbilityPtr unitAbility) {
    if (unitAbility->shootMode == AbilityShootMode::None && unitAbility->applyEffectDelay > 0) {
        co_await Seconds(unitAbility->applyEffectDelay);
    }
    // Checked after the wait, during which the unit may have died from something else.
    if (died_) co_return;
    if (unitAbility->canMiss && !Chance(ChanceToHit(*unitAbility, this))) {
        ShowUnitStatusMessage("missed");
        co_return;
    }
    ApplyAbility(unitAbility);
    // The selected unit may now be rooted or hastened, or rid of an enemy that held it up.
    GridManager::RefreshSelection();
}

// Links are not put through Availability, but those used through DoActivateAbility are still paid
// for there, and their own chains are followed in turn.
void UnitQN::FollowChain(const UnitAbility& ability, Ref<Tile> tile) {
    for (const int ID : ability.chainedAbilityIDList) {
        const AbilityPtr next = AbilityManagerQN::GetUnitAbility(ID);
        // Tested for every link, since an earlier one may have destroyed the unit.
        if (!next || IsDestroyed()) continue;
        if (!next->requireTargetSelection) {
            DoActivateAbility(next);
            continue;
        }
        // A link that acts on units is dropped when nobody stands on the tile.
        if (!next->TargetsTiles() && !tile->unit) continue;
        activeAbilityPendingTarget = next;
        if (!GameControlQN::IsPlayerFaction(factionID)) {
            UnitAbilityTargetSelected(tile);
            continue;
        }
        // The board confirms the tile as it would a press; if it refuses, the player gets to choose another.
        GridManager::SetTargetTileSelectMode(tile, next);
        GridManager::OnHoverEnter(tile);
        GridManager::Select(tile);
    }
}

int UnitQN::EnemiesNearby(int distance) {
    return Count(UnitControl::GetAllHostilesWithinDistance(this, distance, false));
}

} // namespace sixfold
