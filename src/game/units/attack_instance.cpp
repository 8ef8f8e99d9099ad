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

/// What one kind of attack can do to one target.
struct Odds {
    float missChance = 0;
    float criticalChance = 0;
    int damageType = 0;
    int minDamage = 0;
    int maxDamage = 0;
};

int Scaled(int amount, float factor) { return static_cast<int>(factor * static_cast<float>(amount)); }

Odds OddsOf(const AttackInstance& attack) {
    const UnitQN& attacker = *attack.srcUnit;
    const Ref<UnitQN> target = attack.targetUnit;
    Odds odds;
    if (attack.IsMelee()) {
        odds = {attacker.autoHitWithMeleeAttacks ? 0 : 1 - attacker.GetTotalHitChanceMelee(target),
                attacker.GetTotalCritChanceMelee(target), attacker.damageTypeMelee, attacker.GetMeleeDamageMin(),
                attacker.GetMeleeDamageMax()};
    } else if (attack.IsRanged()) {
        odds = {attacker.autoHitWithRangeAttacks ? 0 : 1 - attacker.GetTotalHitChanceRange(target),
                attacker.GetTotalCritChanceRange(target), attacker.damageTypeRange, attacker.GetRangeDamageMin(),
                attacker.GetRangeDamageMax()};
    }
    const float strength = attack.IsCounter() ? attacker.GetCounterDmgModifier() : 1;
    const int bonus = target->isSurrounded() ? attacker.targetSurroundedMeleeBonus : 0;
    odds.minDamage = Scaled(odds.minDamage, strength) + bonus;
    odds.maxDamage = Scaled(odds.maxDamage, strength) + bonus;
    return odds;
}

/// A critical hit does more than the best ordinary one and meets only half the damage reduction.
int RollDamage(const Odds& odds, bool critical, int reduction) {
    if (critical) return Scaled(std::max(odds.maxDamage - reduction / 2, 1), kCriticalFactor);
    const int low = std::max(odds.minDamage - reduction, 1);
    const int high = std::max(odds.maxDamage - reduction, low);
    return Random::Range(low, high + 1);
}

void FeedBloodLust(UnitQN& killer) {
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

void AttackInstance::Process(Ref<UnitQN> unit) {
    UnitQN& attacker = *srcUnit;
    const Ref<XPManager> experience = attacker.ExperienceKeeper();
    targetUnit = unit;
    processed = true;
    isCounterAttack = IsCounter();
    const Odds odds = OddsOf(*this);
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
    damageDone = Scaled(RollDamage(odds, critical, unit->GetDmgReduc()),
                        DamageTable::GetModifier(unit->armorType, odds.damageType));
    UIWidgets::AddLogMessage(fmt::format("{} for {}{}.", deed, damageDone, critical ? " (critical)" : ""));
    if (experience) experience->AwardXPForHit(srcUnit, unit);

    destroyEffectDuration = unit->destroyEffectDuration;
    destroyed = !unit->IsDestroyed() && damageDone >= unit->HP;
    if (!destroyed) return;
    attacker.ActivateOnEnemyKillAbility();
    if (experience) experience->XPGainForKill(srcUnit, unit);
    UIWidgets::AddLogMessage(fmt::format("{} killed {}.", attacker.trimmedUnitName, unit->trimmedUnitName));
    FeedBloodLust(attacker);
}

} // namespace sixfold
