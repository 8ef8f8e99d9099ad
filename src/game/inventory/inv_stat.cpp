/*
 * Ties each kind of item stat to the unit fields it changes, its price weight and its texts,
 * through one table indexed by the kind's number. Putting an item on and taking it off both run
 * through Change, with the amount negated for removal, so that one reverses the other. The
 * comparisons reduce a stat to a single integer key and return the sign of the difference. No
 * state is kept here: apart from the unit passed in, nothing is modified.
 */
#include "game/inventory/inv_stat.h"

#include "engine/core/reflection.h"
#include "game/units/unit_record.h"

namespace sixfold {
namespace {

using Id = InvStat::Identifier;
using Unit = UnitRecord;

/// The unit fields that one kind of stat changes.
struct UnitFields {
    // All three pointers are null for a kind that changes no unit field, such as AbilityIndex or
    // Other.
    int Unit::*whole = nullptr;
    /// The running value that follows `whole`, such as current life beside full life.
    int Unit::*current = nullptr;
    // Holds 1.0 for 100 percent, so Change divides an item's amount before adding it.
    float Unit::*fraction = nullptr;
};

constexpr UnitFields Whole(int Unit::*field, int Unit::*current = nullptr) { return {field, current, nullptr}; }
constexpr UnitFields Fraction(float Unit::*field) { return {nullptr, nullptr, field}; }

struct StatKind {
    Id id;
    std::string_view fullName;
    // The worth of one point of the stat. Zero keeps a kind out of the price, as for CounterMod.
    int weight;
    UnitFields fields;
    std::string_view description;
};

constexpr std::string_view kLifeRegen = "HPRegen increases melee damage";
constexpr std::string_view kActionRegen = "APRegen increases melee damage";
constexpr std::string_view kMoves = "MovePerTurn increases melee damage";
constexpr std::string_view kCounters = "CounterAttackPerTurn increases melee damage";
constexpr std::string_view kDamage = "Damage increases melee damage";
constexpr std::string_view kHit = "HitChance increases melee damage";
constexpr std::string_view kCrit = "CritChance increases melee damage";
constexpr std::string_view kArmour = "DamageReduction increases melee damage";

// One row serves equipping, unequipping, swapping and pricing, so they cannot drift apart.
constexpr StatKind kStatKinds[] = {
    {Id::HP, "Life", 9, Whole(&Unit::fullHP, &Unit::HP), "HP increases melee damage"},
    {Id::AP, "Action Points", 10, Whole(&Unit::fullAP, &Unit::AP), "AP increases melee damage"},
    {Id::HPRegenMin, "Min Life Regeneraiton", 15, Whole(&Unit::HPGainMin), kLifeRegen},
    {Id::HPRegenMax, "Max Life Regeneration", 15, Whole(&Unit::HPGainMax), kLifeRegen},
    {Id::APRegenMin, "Min Action Regeneration", 7, Whole(&Unit::APGainMin), kActionRegen},
    {Id::APRegenMax, "Max Action Regeneration", 7, Whole(&Unit::APGainMax), kActionRegen},
    {Id::MovementRange, "Movement Range", 50, Whole(&Unit::movementRange), "Movement increases melee damage"},
    {Id::SightRange, "Sight Range", 5, Whole(&Unit::sight), "Sight increases melee damage"},
    {Id::AttackPerTurn, "Attack Per Turn", 100, Whole(&Unit::attackPerTurn, &Unit::attackRemain),
     "AttacksPerTurn increases melee damage"},
    {Id::MovePerTurn, "Move Per Turn", 150, Whole(&Unit::movePerTurn), kMoves},
    {Id::CounterAttackPerTurn, "Counter Attacks Per Turn", 50, Whole(&Unit::counterPerTurn, &Unit::counterAttackRemain),
     kCounters},
    {Id::AttackRangeMissile, "Missile Attack Range", 25, Whole(&Unit::attackRangeMax), kMoves},
    {Id::AttackRangeMelee, "Melee Attack Range", 35, Whole(&Unit::attackRangeMelee), kCounters},
    {Id::DamageMinMelee, "Min Melee Damage", 7, Whole(&Unit::meleeDamageMin), kDamage},
    {Id::DamageMaxMelee, "Max Melee Damage", 7, Whole(&Unit::meleeDamageMax), kDamage},
    {Id::DamageMinMissile, "Min Missile Damage", 10, Whole(&Unit::rangeDamageMin), kDamage},
    {Id::DamageMaxMissile, "Max Missile Damage", 10, Whole(&Unit::rangeDamageMax), kDamage},
    {Id::CounterMod, "", 0, Fraction(&Unit::counterDmgModifier), "CounterMod increases melee damage"},
    {Id::HitChanceMissile, "Missile Attack Skill", 10, Fraction(&Unit::attRange), kHit},
    {Id::HitChanceMelee, "Melee Attack Skill", 8, Fraction(&Unit::attMelee), kHit},
    {Id::CritChanceMelee, "Melee Critical Chance", 6, Fraction(&Unit::criticalMelee), kCrit},
    {Id::CritChanceMissile, "Missile Critical Chance", 7, Fraction(&Unit::criticalRange), kCrit},
    {Id::DodgeChance, "Evasion", 12, Fraction(&Unit::defend), "DodgeChance increases melee damage"},
    {Id::CritImmunity, "Critical Immunity", 5, Fraction(&Unit::critDef), "CritImmunity increases melee damage"},
    {Id::DamageReduction, "Armor", 10, Whole(&Unit::damageReduc), kArmour},
    {Id::AbilityIndex, "", 50, {}, ""},
    {Id::PoisonChanceMelee, "Melee Poison Chance", 6, Fraction(&Unit::poisonMelee), kArmour},
    {Id::PoisonChanceMissile, "Missile Poison Chance", 6, Fraction(&Unit::poisonRange), kArmour},
    {Id::StunChanceMelee, "Melee Stun Chance", 6, Fraction(&Unit::stunMelee), kArmour},
    {Id::StunChanceMissile, "Missile Stun Chance", 6, Fraction(&Unit::stunRange), kArmour},
    {Id::BleedChanceMelee, "Melee Bleed Chance", 6, Fraction(&Unit::bleedMelee), kArmour},
    {Id::BleedChanceMissile, "Missile Bleed Chance", 6, Fraction(&Unit::bleedRange), kArmour},
    {Id::BlindChanceMelee, "Melee Blind Chance", 6, Fraction(&Unit::blindMelee), kArmour},
    {Id::BlindChanceMissile, "Missile Blind Chance", 6, Fraction(&Unit::blindRange), kArmour},
    {Id::PoisonResist, "Poison Resistance", 6, Fraction(&Unit::poisonResist), kArmour},
    {Id::StunResist, "Stun Resistance", 6, Fraction(&Unit::stunResist), kArmour},
    {Id::BleedResist, "Bleed Resistance", 6, Fraction(&Unit::bleedResist), kArmour},
    {Id::BlindResist, "Blind Resistance", 6, Fraction(&Unit::blindResist), kArmour},
    {Id::BloodLust, "Bloodlust", 6, Whole(&Unit::bloodLust), "BloodLust increases bloodlust"},
    {Id::Other, "", 25, {}, "Other increases melee damage"},
};

// Row number and identifier must agree because KindOf indexes without searching. The check in the
// loop catches a swapped or repeated row, the last one a missing end: Other is 39, so a full table
// leaves expected at 40. An identifier added before Other needs a row in the same place, or the
// build stops.
constexpr bool HasEveryKindInOrder() {
    int expected = 0;
    for (const StatKind& kind : kStatKinds) {
        if (static_cast<int>(kind.id) != expected++) return false;
    }
    return expected == static_cast<int>(Id::Other) + 1;
}
static_assert(HasEveryKindInOrder());

// The id must be a declared identifier, because it is used directly as the index.
const StatKind& KindOf(Id id) { return kStatKinds[static_cast<int>(id)]; }

// Full and running values move together: +10 life takes a unit from 30 of 50 to 40 of 60, and
// removal brings back 30 of 50. No limits are applied here, so a running value can drop below zero
// until ChangeGear raises life again.
void Change(Unit& unit, Id id, int amount) {
    const UnitFields& fields = KindOf(id).fields;
    if (fields.whole) unit.*fields.whole += amount;
    if (fields.current) unit.*fields.current += amount;
    // An amount of 15 adds 0.15. The cast comes before the division, which in integers would give
    // 0.
    if (fields.fraction) unit.*fields.fraction += static_cast<float>(amount) / 100;
}

/// The two favoured kinds lead; within each group gains come before losses and plain amounts before percentages.
int SortKey(const InvStat& stat, Id first, Id second) {
    // Identifiers run from 0 to 39, below the smallest step of 100, so they only order stats
    // inside a group. The penalties reach 1100 at most, too little to leave a favoured group. In
    // CompareArmor a gain of armour gives 24 - 10000 = -9976, a loss of armour -8976, a gain of
    // greatest melee damage -4986, a gain of life 0 and a loss of life 1000.
    int key = static_cast<int>(stat.id);
    if (stat.id == first) key -= 10000;
    if (stat.id == second) key -= 5000;
    if (stat.amount < 0) key += 1000;
    if (stat.modifier == InvStat::Modifier::Percent) key += 100;
    return key;
}

// Stats of the same kind, sign and modifier compare equal whatever their amounts; zero ranks with
// the gains.
int Compare(const InvStat& a, const InvStat& b, Id first, Id second) {
    const int difference = SortKey(a, first, second) - SortKey(b, first, second);
    return (difference > 0) - (difference < 0);
}

} // namespace

std::string_view InvStat::GetName(Identifier id) { return EnumName(id); }

std::string_view InvStat::GetDescription(Identifier id) { return KindOf(id).description; }

int InvStat::CompareArmor(const InvStat& a, const InvStat& b) {
    return Compare(a, b, Id::DamageReduction, Id::DamageMaxMelee);
}

int InvStat::CompareWeapon(const InvStat& a, const InvStat& b) {
    return Compare(a, b, Id::DamageMaxMelee, Id::DamageReduction);
}

std::string_view InvStat::GetFullStatName() const { return KindOf(id).fullName; }

// Losses lower the price: 3 armour is worth 10 * 3 = 30, but -5 life is worth 9 * -5 = -45. An
// AbilityIndex stat counts a flat 50 whatever its amount.
int InvStat::Worth() const { return KindOf(id).weight * (id == Id::AbilityIndex ? 1 : amount); }

void InvStat::AddTo(UnitRecord& unit) const { Change(unit, id, amount); }

void InvStat::TakeFrom(UnitRecord& unit) const { Change(unit, id, -amount); }

} // namespace sixfold
