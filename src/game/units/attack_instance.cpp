/*
 * Works out what an attack can do and then rolls it. OddsOf gathers the chances and damage figures
 * without changing either unit, and Process draws the miss, the critical hit and the damage from
 * them, in that order. Process records the result in the instance and gives the attacker its
 * experience and points at once, while the target keeps its HP until the blow lands.
 */
#include "game/units/attack_instance.h"

#include <fmt/format.h>

#include "engine/core/random.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/party/xp_manager.h"
#include "game/units/damage_table.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

constexpr float kCriticalFactor = 1.25F;

// Fractions are cut off, not rounded: 7 * 1.25 = 8.75 becomes 8.
int Scaled(int amount, float factor) { return static_cast<int>(factor * static_cast<float>(amount)); }

void FeedBloodLust(UnitQN& killer) {
    // The roll excludes bloodLust itself, and what remains caps it: with a bloodLust of 4 and 2
    // remaining, a roll of 3 gains 2.
    const int gain = std::min(Random::Range(0, killer.bloodLust), killer.remainingBloodLust);
    if (gain < 1) return;
    killer.remainingBloodLust -= gain;
    killer.GainAP(gain);
    killer.ShowUnitStatusMessage(fmt::format("Bloodlust +{}", gain));
    if (!UsesActionPointRules()) return;
    killer.RefreshMaxAttack();
    killer.RefreshMaxMoveRange();
}

} // namespace

int AttackOdds::LeastRoll() const { return std::max(minDamage - reduction, 1); }

// Never falls below the least roll, so the range stays valid under heavy reduction: damage 4 to 10
// against a reduction of 12 gives 1 to 1.
int AttackOdds::MostRoll() const { return std::max(maxDamage - reduction, LeastRoll()); }

int AttackOdds::Dealt(int roll) const { return Scaled(roll, armourModifier); }

int AttackOdds::CriticalDamage() const {
    // With a maximum of 10 and a reduction of 6, 10 - 3 = 7 becomes 8 after the critical factor,
    // and an armour modifier of 1.5 makes it 12.
    return Dealt(Scaled(std::max(maxDamage - reduction / 2, 1), kCriticalFactor));
}

AttackOdds OddsOf(const UnitQN& attacker, Ref<UnitQN> target, AttackType type) {
    AttackOdds odds;
    if (IsMeleeAttack(type)) {
        odds = {.missChance = attacker.autoHitWithMeleeAttacks ? 0 : 1 - attacker.GetTotalHitChanceMelee(target),
                .criticalChance = attacker.GetTotalCritChanceMelee(target),
                .damageType = attacker.damageTypeMelee,
                .minDamage = attacker.GetMeleeDamageMin(),
                .maxDamage = attacker.GetMeleeDamageMax()};
    } else if (IsRangedAttack(type)) {
        odds = {.missChance = attacker.autoHitWithRangeAttacks ? 0 : 1 - attacker.GetTotalHitChanceRange(target),
                .criticalChance = attacker.GetTotalCritChanceRange(target),
                .damageType = attacker.damageTypeRange,
                .minDamage = attacker.GetRangeDamageMin(),
                .maxDamage = attacker.GetRangeDamageMax()};
    }
    const float strength = IsCounterAttack(type) ? attacker.GetCounterDmgModifier() : 1;
    const int bonus = target->isSurrounded() ? attacker.targetSurroundedMeleeBonus : 0;
    // The bonus is added after the scaling, so a weaker counter still gets it whole: 10 at half
    // strength with a bonus of 3 is 8.
    odds.minDamage = Scaled(odds.minDamage, strength) + bonus;
    odds.maxDamage = Scaled(odds.maxDamage, strength) + bonus;
    odds.reduction = target->GetDmgReduc();
    odds.armourModifier = DamageTable::GetModifier(target->armorType, odds.damageType);
    return odds;
}

void AttackInstance::Process(Ref<UnitQN> unit) {
    UnitQN& attacker = *srcUnit;
    const Ref<XPManager> experience = attacker.ExperienceKeeper();
    targetUnit = unit;
    processed = true;
    isCounterAttack = IsCounter();
    // Taken before the count of attacks on the same enemy changes, so the roll uses the state the
    // attacker had before this attack.
    const AttackOdds odds = OddsOf(attacker, unit, type);
    attacker.attacksOnSameEnemy = attacker.lastEnemyAttacked == unit ? attacker.attacksOnSameEnemy + 1 : 1;
    attacker.lastEnemyAttacked = unit;

    const std::string deed = fmt::format("{} {} {}", attacker.trimmedUnitName,
                                         isCounterAttack ? "counter-attack" : "attacked", unit->trimmedUnitName);
    missed = Random::Value() < odds.missChance;
    if (missed) {
        UIWidgets::AddLogMessage(deed + (isCounterAttack ? " and missed" : " and missed."));
        if (experience) experience->AwardXPForMiss(srcUnit);
        return;
    }

    if (attacker.aPBonusPerHit >= 1) attacker.GainAP(attacker.aPBonusPerHit);
    if (IsMelee()) ++attacker.successfulHitsThisTurn;
    critical = Chance(odds.criticalChance);
    // Random::Range excludes its upper bound, so the + 1 is what makes the best roll possible.
    damageDone = critical ? odds.CriticalDamage() : odds.Dealt(Random::Range(odds.LeastRoll(), odds.MostRoll() + 1));
    UIWidgets::AddLogMessage(fmt::format("{} for {}{}.", deed, damageDone, critical ? " (critical)" : ""));
    if (experience) experience->AwardXPForHit(srcUnit, unit);

    destroyEffectDuration = unit->destroyEffectDuration;
    // Compares with HP that this attack has not yet reduced. A target already destroyed cannot be
    // killed again, so it brings no second reward.
    destroyed = !unit->IsDestroyed() && damageDone >= unit->HP;
    if (!destroyed) return;
    attacker.ActivateOnEnemyKillAbility();
    if (experience) experience->XPGainForKill(srcUnit, unit);
    UIWidgets::AddLogMessage(fmt::format("{} killed {}.", attacker.trimmedUnitName, unit->trimmedUnitName));
    FeedBloodLust(attacker);
}

} // namespace sixfold
