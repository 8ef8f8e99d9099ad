#pragma once

#include <string_view>

namespace sixfold {

struct UnitRecord;

/// One stat of an item. Chances and resistances are whole percentages here and fractions on units.
struct InvStat {
    enum class Identifier {
        HP,
        AP,
        HPRegenMin,
        HPRegenMax,
        APRegenMin,
        APRegenMax,
        MovementRange,
        SightRange,
        AttackPerTurn,
        MovePerTurn,
        CounterAttackPerTurn,
        AttackRangeMissile,
        AttackRangeMelee,
        DamageMinMelee,
        DamageMaxMelee,
        DamageMinMissile,
        DamageMaxMissile,
        CounterMod,
        HitChanceMissile,
        HitChanceMelee,
        CritChanceMelee,
        CritChanceMissile,
        DodgeChance,
        CritImmunity,
        DamageReduction,
        AbilityIndex,
        PoisonChanceMelee,
        PoisonChanceMissile,
        StunChanceMelee,
        StunChanceMissile,
        BleedChanceMelee,
        BleedChanceMissile,
        BlindChanceMelee,
        BlindChanceMissile,
        PoisonResist,
        StunResist,
        BleedResist,
        BlindResist,
        BloodLust,
        Other,
    };

    /// Changes only how a stat is shown and sorted: both kinds add to a unit alike.
    enum class Modifier { Added, Percent };

    static std::string_view GetName(Identifier id);
    static std::string_view GetDescription(Identifier id);
    /// Both give -1, 0 or 1. Armour comes first in one, greatest melee damage in the other.
    static int CompareArmor(const InvStat& a, const InvStat& b);
    static int CompareWeapon(const InvStat& a, const InvStat& b);

    /// Empty for the kinds that are never listed to the player.
    std::string_view GetFullStatName() const;
    /// This stat's share of an item's value, before the price factor.
    int Worth() const;
    void AddTo(UnitRecord& unit) const;
    void TakeFrom(UnitRecord& unit) const;

    bool operator==(const InvStat&) const = default;

    Identifier id = Identifier::HP;
    Modifier modifier = Modifier::Added;
    int amount = 0;
};

} // namespace sixfold
