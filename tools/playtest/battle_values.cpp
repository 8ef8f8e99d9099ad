/*
 * Puts attacks and abilities on one scale, so that a strike, a heal, a conversion and a summon can
 * be compared directly. AttackValue prices the damage from ExpectedDamage through DamageValue,
 * then takes off the counterattack. AbilityValue adds up AttributeValue over the units in an area,
 * and its damage to enemies goes through DamageValue too, so both agree on what a kill is worth.
 * StepMap measures distances, while the attack functions take theirs as a step count from the
 * caller. Units and tiles are read live, so a result holds only until the board changes.
 */
#include "playtest/battle_values.h"

#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/damage_table.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

// Meant to outweigh ordinary hit-point sums: converting a unit marked for it comes first, and
// damaging it while someone can convert it comes last.
constexpr float kDecisive = 1000;
constexpr float kLeastHitChance = 0.05F;
constexpr float kMostHitChance = 0.95F;
/// A kill spares the party about this many of the victim's attacks.
constexpr float kAttacksSparedByKill = 1.5F;
constexpr float kCounterWeight = 0.5F;
constexpr float kObjectiveWeight = 2.5F;
constexpr float kSceneryWeight = 0.1F;
constexpr float kFriendlyFireWeight = 2;
constexpr float kStatChangeValue = 2.5F;
constexpr float kSummonValue = 15;
constexpr float kBreakingCourage = 0.3F;
/// A boost or a curse is wasted on a unit with no enemy this near.
constexpr int kEngagedDistance = 7;

float Mean(int low, int high) { return static_cast<float>(low + high) / 2; }

/// The damage of one of its hits.
float Menace(const UnitQN& unit) {
    if (unit.isContainer) return 0;
    return unit.attackMode == AttackMode::Melee ? Mean(unit.GetMeleeDamageMin(), unit.GetMeleeDamageMax())
                                                : Mean(unit.GetRangeDamageMin(), unit.GetRangeDamageMax());
}

float Wounds(const UnitQN& unit) { return 1 - static_cast<float>(unit.HP) / static_cast<float>(unit.GetFullHP()); }

bool SomeoneCanConvert(const UnitQN& target) {
    for (const Ref<UnitQN> hero : UnitControl::GetAllUnitsOfFaction(GameControlQN::GetPlayerFactionID())) {
        for (const AbilityPtr& ability : hero->unitAbilityList) {
            const bool usedUp = ability->useLimit > 0 && ability->useCount >= ability->useLimit;
            if (!usedUp && ability->totalCost <= hero->GetFullAP() && CanConvert(*ability, target)) return true;
        }
    }
    return false;
}

/// What the blast of its death does to the player's side, less what it does to the enemy.
float BlastHarm(const UnitQN& victim) {
    if (!victim.explodeOnDeath) return 0;
    const float blast = Mean(victim.explodeOnDeathMinDamage, victim.explodeOnDeathMaxDamage);
    // A fighter has to die sooner or later; a keg does not.
    const float ownWeight = victim.isNonEssential ? kFriendlyFireWeight : kCounterWeight;
    float harm = 0;
    for (const Ref<Tile> tile : GridManager::GetTilesWithinRange(victim.occupiedTile, victim.explodeRadius)) {
        if (!tile->unit || tile->unit->isNonEssential) continue;
        // With an average blast of 10, a unit on the player's side adds 5 when the victim is a
        // fighter and 20 when it is non-essential. An enemy takes off 10, so the harm can turn
        // negative and then makes the kill worth more.
        harm += UnitControl::IsPlayerSide(tile->unit->factionID) ? blast * ownWeight : -blast;
    }
    return harm;
}

/// Damage counts for more on the wounded, and most when it kills: that is what makes the party focus its fire.
float DamageValue(const UnitQN& victim, float damage) {
    const auto life = static_cast<float>(victim.HP);
    if (victim.isTargetToChangeFaction && SomeoneCanConvert(victim)) return -kDecisive;

    // Damage beyond the remaining life adds nothing here. A victim at 10 of 20 hit points with a
    // menace of 6 gives 4 * 1.25 = 5 for 4 damage, but 10 * 1.25 + 6 * 1.5 = 21.5 for 15.
    float value = std::min(damage, life) * (1 + Wounds(victim) / 2);
    if (damage >= life) value += Menace(victim) * kAttacksSparedByKill;
    if (victim.isEnemyToKill) value *= kObjectiveWeight;
    else if (victim.isNonEssential && victim.ignoredByAI) value *= kSceneryWeight;
    // Taken off after the weights, so neither the objective nor the scenery factor scales the
    // blast.
    return damage >= life ? value - BlastHarm(victim) : value;
}

float HealingValue(const UnitQN& patient, float amount) {
    const auto missing = static_cast<float>(patient.GetFullHP() - patient.HP);
    // A heal that would mostly go to waste scores nothing: with 4 hit points missing, one of 10 is
    // worth 0.
    if (missing < amount / 2) return 0;
    // A precious patient gets the flat weight of 2 that others approach only near death. For
    // anyone else at 8 of 20 hit points, a heal of 10 is worth 10 * (0.5 + 0.6 * 1.5) = 14.
    return std::min(amount, missing) * (IsPrecious(patient) ? 2 : 0.5F + Wounds(patient) * 1.5F);
}

float ConversionValue(const UnitQN& target, bool certain) {
    if (target.isTargetToChangeFaction) return kDecisive;
    return certain || target.courage <= kBreakingCourage ? static_cast<float>(target.HP) + Menace(target) : 0;
}

/// What one attribute is worth to the player's side when it lands on `unit`.
float AttributeValue(const UnitAbility& ability, const EffectAttr& attr, Ref<UnitQN> unit, bool hostile) {
    const float turns = ability.IsLasting() ? static_cast<float>(std::max(attr.duration, 1)) : 1;
    // valueAlt counts only when it is above value. With 4, 8 and three lasting turns the amount is
    // (4 + 8) / 2 * 3 = 18; with 4, 0 and one turn it stays 4.
    const float amount = (attr.value + std::max(attr.value, attr.valueAlt)) / 2 * turns;
    const float forEnemies = hostile ? 1 : -kFriendlyFireWeight;

    switch (attr.type) {
    case EffectAttrType::HPDamage: {
        const float damage = amount * DamageTable::GetModifier(unit->armorType, attr.damageType);
        return hostile ? DamageValue(*unit, damage) : damage * forEnemies * (IsPrecious(*unit) ? 3.0F : 1.0F);
    }
    case EffectAttrType::HPGain: return HealingValue(*unit, amount) * (hostile ? -1.0F : 1.0F);
    case EffectAttrType::ChangeTargetFaction:
    case EffectAttrType::Reprogram:
        return hostile && CanConvert(ability, *unit) ? ConversionValue(*unit, attr.type == EffectAttrType::Reprogram)
                                                     : 0;
    case EffectAttrType::Stun:
    case EffectAttrType::DisableAttack: return unit->IsStunned() ? 0 : Menace(*unit) * forEnemies;
    case EffectAttrType::CourageGain: return hostile ? 0 : (1 - unit->courage) * kStatChangeValue * 2;
    default:
        if (unit->isContainer || unit->CheckForAbility(ability.name) || unit->EnemiesNearby(kEngagedDistance) == 0)
            return 0;
        // Positive for a helpful ability on a friend or a harmful one on an enemy, negative for
        // the two mismatches.
        return hostile != ability.IsHelpful() ? kStatChangeValue : -kStatChangeValue;
    }
}

bool HasAttribute(const UnitAbility& ability, EffectAttrType type) {
    return std::ranges::find(ability.effectAttrs, type, &EffectAttr::type) != ability.effectAttrs.end();
}

} // namespace

StepMap::StepMap(const TileList& from, Over over) {
    TileList queue = from;
    for (const Ref<Tile> tile : from) steps_[tile.Get()] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Ref<Tile> tile = queue[i];
        for (const Ref<Tile> next : tile->neighbours) {
            const bool isAllyThere = next->unit && next->unit->factionID == kAllyFactionID;
            // The filters apply only to tiles being entered. Starting tiles are in the map
            // already, so an occupied tile can be a start even under FreeTiles.
            if ((over != Over::AnyTile && !next->walkable) || (over == Over::FreeTiles && next->unit) ||
                (over == Over::PastAllies && isAllyThere)) {
                continue;
            }
            // The search spreads in order of distance, so the first count stored for a tile is its
            // shortest, and emplace leaves it alone when the tile turns up again.
            if (steps_.emplace(next.Get(), To(tile) + 1).second) queue.push_back(next);
        }
    }
}

int StepMap::To(Ref<Tile> tile) const {
    const auto found = steps_.find(tile.Get());
    return found == steps_.end() ? kNoWay : found->second;
}

bool IsInAttackRange(const UnitQN& attacker, int steps) {
    // The minimum is exclusive: with 1 and 4, targets at 2 to 4 steps are in reach and one at 1 is
    // not.
    return steps > attacker.GetAttackRangeMin() && steps <= attacker.GetAttackRangeMax();
}

float ExpectedDamage(const UnitQN& attacker, Ref<Tile> from, const UnitQN& target, Ref<Tile> at, int steps) {
    const bool melee = attacker.attackMode == AttackMode::Melee ||
                       (attacker.attackMode == AttackMode::Hybrid && steps <= attacker.attackRangeMelee);
    float skill = attacker.GetMeleeAttack();
    float damage = Mean(attacker.GetMeleeDamageMin(), attacker.GetMeleeDamageMax());
    if (!melee) {
        const float beyondShort =
            steps <= attacker.maxMediumRange ? attacker.mediumRangeModifier : attacker.longRangeModifier;
        skill =
            attacker.GetRangeAttack() + (steps <= attacker.maxShortRange ? attacker.shortRangeModifier : beyondShort);
        damage = Mean(attacker.GetRangeDamageMin(), attacker.GetRangeDamageMax());
    }
    const float cover = GameControlQN::EnableCover() && steps > 1 ? at->GetCoverDefendBonus(from) : 0;
    damage *= DamageTable::GetModifier(target.armorType, melee ? attacker.damageTypeMelee : attacker.damageTypeRange);
    // Skill 0.9 against cover 0.2 and defence 0.1 hits 0.6 of the time; 10 damage less a reduction
    // of 2 then averages 4.8. The two floors keep the result above zero.
    return Clamp(skill - cover - target.GetDefend(), kLeastHitChance, kMostHitChance) *
           std::max(damage - static_cast<float>(target.GetDmgReduc()), 1.0F);
}

float AttackValue(const UnitQN& attacker, Ref<Tile> from, const UnitQN& target, int steps, int attacks) {
    const float damage =
        ExpectedDamage(attacker, from, target, target.occupiedTile, steps) * static_cast<float>(attacks);
    const float value = DamageValue(target, damage);
    const bool strikesBack = damage < static_cast<float>(target.HP) && target.counterAttackRemain > 0 &&
                             !target.IsStunned() && IsInAttackRange(target, steps);
    if (!strikesBack || value <= 0) return value;

    const float counter =
        ExpectedDamage(target, target.occupiedTile, attacker, from, steps) * target.GetCounterDmgModifier();
    // A precious attacker will not risk a third or more of its remaining hit points: with 15 left,
    // an expected counter of 5 already turns the value into -5.
    if (IsPrecious(attacker) && counter * 3 >= static_cast<float>(attacker.HP)) return -counter;
    // Hitting is always a little better than standing by.
    return std::max(value - counter * kCounterWeight, value * kSceneryWeight);
}

float AbilityValue(const UnitQN& caster, const UnitAbility& ability, const TileList& area) {
    if (ability.targetType == AbilityTargetType::EmptyTile) {
        return HasAttribute(ability, EffectAttrType::SpawnUnit) ? kSummonValue : 0;
    }
    float value = 0;
    for (const Ref<Tile> tile : area) {
        const Ref<UnitQN> unit = tile->unit;
        if (!unit || !ability.Affects(*unit)) continue;
        // An ability aimed at tiles counts every unit it affects in the area, friends included;
        // one aimed at units skips those it cannot target.
        if (!ability.TargetsTiles() && !ability.Targets(caster.factionID, *unit)) continue;
        const bool hostile = UnitControl::AreHostile(caster.factionID, unit->factionID);
        for (const EffectAttr& attr : ability.effectAttrs) value += AttributeValue(ability, attr, unit, hostile);
    }
    // Both chances scale the whole sum: 20 with a fail chance of 0.25 and a hit chance of 0.8
    // leaves 12.
    if (ability.canFail) value *= 1 - ability.failChance;
    if (ability.canMiss) value *= Clamp(ability.hitChance, kLeastHitChance, kMostHitChance);
    return value;
}

bool CanConvert(const UnitAbility& ability, const UnitQN& target) {
    if (HasAttribute(ability, EffectAttrType::Reprogram)) return target.isReprogramable;
    return HasAttribute(ability, EffectAttrType::ChangeTargetFaction) && target.isMindControllable &&
           !target.isFearless;
}

bool IsPrecious(const UnitQN& unit) { return unit.isEscort || unit.isKeyUnit; }

} // namespace sixfold
