// What the unlocked perks add to a unit.

#include "game/battle/game_control_qn.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

using Perk = PerkTypeQN;
using Unit = UnitRecord;

/// The stat of the unit's template that a proportional perk takes its share of.
using BaseStat = float (*)(const Unit& unitTemplate);

// Reads a member fixed at compile time and converts it to float. Each instantiation is a plain
// function, so its address fits `BaseStat` and `kQueries` can be constexpr.
template <auto Stat> float Of(const Unit& unit) { return static_cast<float>(unit.*Stat); }
// Divides as float, so a range of 2 to 5 gives a base of 3.5 and not 3.
template <auto Min, auto Max> float MeanOf(const Unit& unit) { return static_cast<float>(unit.*Min + unit.*Max) / 2; }

// How `Answer` finishes a sum: `Fraction` leaves it alone, `Whole` drops the decimals, `Reduction`
// flips the sign and then drops them.
enum class Result { Fraction, Whole, Reduction };

struct PerkQuery {
    float Unit::*bonus;
    Result result;
    BaseStat base;
    Perk kind;
    // A second kind whose bonus is added to the first. It lets one perk feed several rows, as
    // `BonusDamageMin` does for both the ranged and the melee minimum.
    std::optional<Perk> broaderKind = {};
};

// `InitPerkBonus` runs through all the rows, while `PerkManagerQN::Bonus` searches the `kind`
// column and stops at the first match, so a kind may stand there only once.
constexpr PerkQuery kQueries[] = {
    {&Unit::bonusHP, Result::Whole, Of<&Unit::HP>, Perk::BonusHP},
    {&Unit::bonusAP, Result::Whole, Of<&Unit::AP>, Perk::BonusAP},
    {&Unit::bonusHPGain, Result::Whole, MeanOf<&Unit::HPGainMin, &Unit::HPGainMax>, Perk::BonusHPRegen},
    {&Unit::bonusAPGain, Result::Whole, MeanOf<&Unit::APGainMin, &Unit::APGainMax>, Perk::BonusAPRegen},
    {&Unit::bonusMoveRange, Result::Whole, Of<&Unit::movementRange>, Perk::BonusMoveRange},
    {&Unit::bonusAttackRange, Result::Whole, Of<&Unit::attackRangeMax>, Perk::BonusAttackRange},
    {&Unit::bonusDmgRMin, Result::Whole, Of<&Unit::rangeDamageMin>, Perk::BonusRangeDamageMin, Perk::BonusDamageMin},
    {&Unit::bonusDmgRMax, Result::Whole, Of<&Unit::rangeDamageMax>, Perk::BonusRangeDamageMax, Perk::BonusDamageMax},
    {&Unit::bonusDmgMMin, Result::Whole, Of<&Unit::meleeDamageMin>, Perk::BonusMeleeDamageMin, Perk::BonusDamageMin},
    {&Unit::bonusDmgMMax, Result::Whole, Of<&Unit::meleeDamageMax>, Perk::BonusMeleeDamageMax, Perk::BonusDamageMax},
    {&Unit::bonusDmgCounter, Result::Fraction, Of<&Unit::counterDmgModifier>, Perk::BonusCounterModifier},
    {&Unit::bonusAttR, Result::Fraction, Of<&Unit::attRange>, Perk::BonusHitRange},
    {&Unit::bonusAttM, Result::Fraction, Of<&Unit::attMelee>, Perk::BonusHitMelee},
    {&Unit::bonusCritR, Result::Fraction, Of<&Unit::criticalRange>, Perk::BonusCritRange},
    {&Unit::bonusCritM, Result::Fraction, Of<&Unit::criticalMelee>, Perk::BonusCritMelee},
    {&Unit::bonusMovePerTurn, Result::Whole, Of<&Unit::movePerTurn>, Perk::BonusMove},
    {&Unit::bonusAttackPerTurn, Result::Whole, Of<&Unit::attackPerTurn>, Perk::BonusAttack},
    {&Unit::bonusCounterPerTurn, Result::Whole, Of<&Unit::counterPerTurn>, Perk::BonusCounter},
    {&Unit::bonusDefend, Result::Fraction, Of<&Unit::defend>, Perk::BonusDodge},
    {&Unit::bonusCritDef, Result::Fraction, Of<&Unit::critDef>, Perk::BonusCritImmune},
    {&Unit::bonusDmgReduc, Result::Fraction, Of<&Unit::damageReduc>, Perk::BonusDamageReduc},
    {&Unit::bonusAPCostAttack, Result::Reduction, Of<&Unit::APCostAttack>, Perk::APAttackReduc},
    {&Unit::bonusAPCostMove, Result::Reduction, Of<&Unit::APCostMove>, Perk::APMoveReduc},
};

// Both sources get the same base, so the unit's own share and the global one add up instead of
// compounding.
float Total(const UnitStatModifier& record, Perk kind, float base) {
    return record.Bonus(kind, base) + PerkManagerQN::globalUnitStats.Bonus(kind, base);
}

// Takes its base from the template in `record.unit`, not from the live unit, so bonuses already
// written to the unit do not feed back into the result.
float Answer(const PerkQuery& query, const UnitStatModifier& record) {
    const float base = query.base(*record.unit);
    const float sum =
        Total(record, query.kind, base) + (query.broaderKind ? Total(record, *query.broaderKind, base) : 0);
    if (query.result == Result::Fraction) return sum;
    // Truncation goes towards zero: a `Whole` sum of 2.7 gives 2, and a `Reduction` sum of 1.5
    // gives -1.
    return std::trunc(query.result == Result::Reduction ? -sum : sum);
}

// Without a record the answer is 0, and the global stats are not asked either.
int DamageBonus(int prefabID, Perk kind, int damage) {
    const UnitStatModifier* record = PerkManagerQN::GetSpecificUnitStat(prefabID);
    if (!record) return 0;
    const auto base = static_cast<float>(damage);
    // Adds before truncating, so two shares of 0.6 make 1 and not 0.
    return TruncateToInt(Total(*record, Perk::BonusDamage, base) + Total(*record, kind, base));
}

} // namespace

// Gives 0 for a unit without a record. Otherwise `kind` must be in the `kind` column of
// `kQueries`; broader kinds are not searched.
float PerkManagerQN::Bonus(int prefabID, PerkTypeQN kind) {
    const UnitStatModifier* record = GetSpecificUnitStat(prefabID);
    return record ? Answer(*std::ranges::find(kQueries, kind, &PerkQuery::kind), *record) : 0;
}

int PerkManagerQN::GetPerkRangeDamageBonus(int prefabID, int dmg) {
    return DamageBonus(prefabID, Perk::BonusRangeDamage, dmg);
}

int PerkManagerQN::GetPerkMeleeDamageBonus(int prefabID, int dmg) {
    return DamageBonus(prefabID, Perk::BonusMeleeDamage, dmg);
}

void UnitQN::InitPerkBonus() {
    if (!PerkManagerQN::instance || !GameControlQN::EnablePerkMenu() || spawnedInGame) return;
    const UnitStatModifier* record = PerkManagerQN::GetSpecificUnitStat(prefabID);
    if (!record) return;

    // The old totals have to be read before the loop changes the bonuses they include.
    const int oldFullHP = GetFullHP();
    const int oldFullAP = GetFullAP();
    const int oldAttacks = GetAttackPerTurn();
    // Assigns instead of adding, so a later call replaces the earlier bonuses and does not stack
    // on them.
    for (const PerkQuery& query : kQueries) this->*query.bonus = Answer(query, *record);

    // Perks for both ends of a damage range take their share of what the unit deals now, equipment and all.
    const auto ranged =
        static_cast<float>(PerkManagerQN::GetPerkRangeDamageBonus(prefabID, (rangeDamageMin + rangeDamageMax) / 2));
    // The midpoint is a whole number: melee damage of 3 to 6 is passed on as 4.
    const auto melee =
        static_cast<float>(PerkManagerQN::GetPerkMeleeDamageBonus(prefabID, (meleeDamageMin + meleeDamageMax) / 2));
    // Has to follow the loop, which overwrites these four fields. Both ends of a range grow by the
    // same amount, so its spread stays as it was.
    bonusDmgRMin += ranged;
    bonusDmgRMax += ranged;
    bonusDmgMMin += melee;
    bonusDmgMMax += melee;

    // Only the change in each total is added, so wounds and spent points remain: a unit at 12 of
    // 20 HP whose maximum rises to 25 ends at 17.
    HP += GetFullHP() - oldFullHP;
    AP += GetFullAP() - oldFullAP;
    attackRemain += GetAttackPerTurn() - oldAttacks;
}

} // namespace sixfold
