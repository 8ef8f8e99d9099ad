/*
 * Applies one effect of each kind to a live enemy and compares its stats before, just after and
 * one cycle later. StatsOf takes a snapshot, Difference reduces two snapshots to what moved, and a
 * table says which changes a buff gives back at expiry and which stay. The test walks the table
 * twice, first with lasting effects and then with direct ones, whose expected result comes from
 * DirectChanges. The same enemy serves throughout and keeps what earlier rows left behind, so each
 * row is measured against a snapshot of its own.
 */
#include "unit_fixture.h"

#include <map>

#include "engine/core/reflection.h"

namespace sixfold {
namespace {

using Kind = EffectAttrType;
using Changes = std::map<std::string, float>;

// The key is the expression as written, so the names in kCases must repeat it letter for letter,
// down to variantCharacters[0]->IsActive(). The cast turns flags into 0 or 1, which lets them
// share one map with the numbers.
#define STAT(name)                                                                                                     \
    { #name, static_cast<float>(unit.name) }

/// Everything that an effect may touch, so that a change to the wrong stat is seen as well.
Changes StatsOf(const UnitQN& unit) {
    // The last entry reads variantCharacters[0], so the unit must own a variant before a snapshot
    // is taken.
    return {STAT(HP),
            STAT(AP),
            STAT(HPGainMin),
            STAT(HPGainMax),
            STAT(APGainMin),
            STAT(APGainMax),
            STAT(rangeDamageMin),
            STAT(rangeDamageMax),
            STAT(meleeDamageMin),
            STAT(meleeDamageMax),
            STAT(movementRange),
            STAT(attackRangeMelee),
            STAT(attackRangeMax),
            STAT(turnPriority),
            STAT(attRange),
            STAT(attMelee),
            STAT(defend),
            STAT(criticalMelee),
            STAT(criticalRange),
            STAT(critDef),
            STAT(attackPerTurn),
            STAT(attackRemain),
            STAT(counterPerTurn),
            STAT(counterAttackRemain),
            STAT(stun),
            STAT(attackDisabled),
            STAT(movementDisabled),
            STAT(abilityDisabled),
            STAT(damageReduc),
            STAT(factionID),
            STAT(courage),
            STAT(intimidation),
            STAT(bloodLust),
            STAT(APCostAttack),
            STAT(APCostMove),
            STAT(bleedMelee),
            STAT(bleedRange),
            STAT(bleedResist),
            STAT(blindMelee),
            STAT(blindRange),
            STAT(blindResist),
            STAT(stunMelee),
            STAT(stunRange),
            STAT(stunResist),
            STAT(poisonMelee),
            STAT(poisonRange),
            STAT(poisonResist),
            STAT(shortRangeHitBonus),
            STAT(repeatedHitMeleeBonus),
            STAT(ignoresMoraleForPatrols),
            STAT(targetSurroundedMeleeBonus),
            STAT(attackSameEnemyHitBonus),
            STAT(aPBonusPerHit),
            STAT(variantCharacters[0]->IsActive())};
}

#undef STAT

Changes Difference(const Changes& before, const Changes& after) {
    Changes changes;
    for (const auto& [name, value] : after) {
        // Only stats that moved get an entry, so an effect that touches one stat too many fails
        // the comparison. Courage going from 0.25 to 0.375 gives {courage: 0.125}. Both maps must
        // come from StatsOf, as at() throws for a name that is not in before.
        if (value != before.at(name)) changes[name] = value - before.at(name);
    }
    return changes;
}

// The half tells truncation from other rounding: a gain of 2.5 has to arrive as 2 and a loss as
// -2, where rounding down would make it -3.
constexpr float kWhole = 2.5F; ///< Counts as 2.
// A power of two, held exactly in a float, so that sums such as 0.25 + 0.125 need no tolerance.
constexpr float kPart = 0.125F;

// One row of expectations, worded for a buff; a direct effect is judged by the same row through
// DirectChanges.
struct KindCase {
    Kind kind;
    float value;
    /// Taken back at expiry.
    Changes lasting;
    /// Not taken back.
    Changes permanent = {};
};

// Rows stand in the order of the enum, as the test takes the index for the kind's number. Flags
// rise by 1 although the value is 2.5, and the two faction rows read -1 because the enemy goes
// from side 1 to side 0. A row without changes, such as Teleport, still demands that no watched
// stat moves.
const KindCase kCases[] = {
    {Kind::HPDamage, kWhole, {}, {{"HP", -2}}},
    {Kind::HPGain, kWhole, {{"HPGainMin", 2}, {"HPGainMax", 2}}, {{"HP", 2}}},
    {Kind::APDamage, kWhole, {{"APGainMin", -2}, {"APGainMax", -2}}, {{"AP", -2}}},
    {Kind::APGain, kWhole, {{"APGainMin", 2}, {"APGainMax", 2}}, {{"AP", 2}}},
    {Kind::Damage,
     kWhole,
     {{"rangeDamageMin", 2}, {"rangeDamageMax", 2}, {"meleeDamageMin", 2}, {"meleeDamageMax", 2}}},
    {Kind::MovementRange, kWhole, {{"movementRange", 2}}},
    {Kind::AttackRange, kWhole, {{"attackRangeMelee", 2}}},
    {Kind::TurnPriority, kWhole, {{"turnPriority", 2}}},
    {Kind::HitChance, kPart, {{"attRange", kPart}, {"attMelee", kPart}}},
    {Kind::DodgeChance, kPart, {{"defend", kPart}}},
    {Kind::CriticalChance, kPart, {{"criticalMelee", kPart}, {"criticalRange", kPart}}},
    {Kind::CriticalImmunity, kPart, {{"critDef", kPart}}},
    {Kind::ExtraAttack, kWhole, {{"attackPerTurn", 2}, {"attackRemain", 2}}},
    {Kind::ExtraCounterAttack, kWhole, {{"counterPerTurn", 2}, {"counterAttackRemain", 2}}},
    {Kind::Stun, kWhole, {{"stun", 1}}},
    {Kind::DisableAttack, kWhole, {{"attackDisabled", 1}}},
    {Kind::DisableMovement, kWhole, {{"movementDisabled", 1}}},
    {Kind::DisableAbility, kWhole, {{"abilityDisabled", 1}}},
    {Kind::DamageReduction, kWhole, {{"damageReduc", 2}}},
    {Kind::PointGain, kWhole, {}},
    {Kind::Teleport, kWhole, {}},
    {Kind::SpawnUnit, kWhole, {}},
    {Kind::ChangeTargetFaction, 0, {{"factionID", -1}}},
    {Kind::SpawnCollectible, kWhole, {}},
    {Kind::CourageGain, kPart, {}, {{"courage", kPart}}},
    {Kind::CourageDamage, kPart, {}, {{"courage", -kPart}}},
    {Kind::DamageRanged, kWhole, {{"rangeDamageMin", 2}, {"rangeDamageMax", 2}}},
    {Kind::DamageMelee, kWhole, {{"meleeDamageMin", 2}, {"meleeDamageMax", 2}}},
    {Kind::HitChanceRanged, kPart, {{"attRange", kPart}}},
    {Kind::HitChangeMelee, kPart, {{"attMelee", kPart}}},
    {Kind::CritChanceRanged, kPart, {{"criticalRange", kPart}}},
    {Kind::CritChanceMelee, kPart, {{"criticalMelee", kPart}}},
    {Kind::Reprogram, 0, {{"factionID", -1}}},
    {Kind::IntimidationGain, kPart, {{"intimidation", kPart}}},
    {Kind::IntimidationDamage, kPart, {{"intimidation", -kPart}}},
    {Kind::BloodlustGain, kWhole, {{"bloodLust", 2}}},
    {Kind::BloodlustDamage, kWhole, {{"bloodLust", -2}}},
    {Kind::APCostAttackGain, kWhole, {{"APCostAttack", 2}}},
    {Kind::APCostAttackReduce, kWhole, {{"APCostAttack", -2}}},
    {Kind::APCostMoveGain, kWhole, {{"APCostMove", 2}}},
    {Kind::APCostMoveReduce, kWhole, {{"APCostMove", -2}}},
    {Kind::showCharacterVariant, 0, {{"variantCharacters[0]->IsActive()", 1}}},
    {Kind::bleedChanceMelee, kPart, {{"bleedMelee", kPart}}},
    {Kind::bleedChanceRanged, kPart, {{"bleedRange", kPart}}},
    {Kind::bleedResist, kPart, {{"bleedResist", kPart}}},
    {Kind::blindChanceMelee, kPart, {{"blindMelee", kPart}}},
    {Kind::blindChanceRanged, kPart, {{"blindRange", kPart}}},
    {Kind::blindResist, kPart, {{"blindResist", kPart}}},
    {Kind::stunChanceMelee, kPart, {{"stunMelee", kPart}}},
    {Kind::stunChanceRanged, kPart, {{"stunRange", kPart}}},
    {Kind::stunResist, kPart, {{"stunResist", kPart}}},
    {Kind::poisonChanceMelee, kPart, {{"poisonMelee", kPart}}},
    {Kind::poisonChanceRanged, kPart, {{"poisonRange", kPart}}},
    {Kind::poisonResist, kPart, {{"poisonResist", kPart}}},
    {Kind::shortRangeBonus, kPart, {{"shortRangeHitBonus", kPart}}},
    {Kind::repeatedMeleeHitBonus, kPart, {{"repeatedHitMeleeBonus", kPart}}},
    {Kind::ignorePatrolMoralePenalty, kWhole, {{"ignoresMoraleForPatrols", 1}}},
    {Kind::targetSurroundedMeleeDmg, kWhole, {{"targetSurroundedMeleeBonus", 2}}},
    {Kind::attackOnSameEnemyBonus, kPart, {{"attackSameEnemyHitBonus", kPart}}},
    {Kind::bonusAPForHit, kWhole, {{"aPBonusPerHit", 2}}},
};

class EffectKindsTest : public UnitTest {};

/// A direct effect makes the same changes, keeps them, and leaves the ranges of regeneration as they are.
Changes DirectChanges(const KindCase& row) {
    // In these three kinds the lasting part is a regeneration range, which a direct effect leaves
    // alone. HPGain of 2.5 as a buff raises HP, HPGainMin and HPGainMax by 2 each, but as a direct
    // effect HP only.
    if (row.kind == Kind::HPGain || row.kind == Kind::APDamage || row.kind == Kind::APGain) return row.permanent;
    Changes all = row.lasting;
    // insert skips a key that is already there; no row names a stat in both columns, so nothing is
    // lost.
    all.insert(row.permanent.begin(), row.permanent.end());
    return all;
}

TEST_F(EffectKindsTest, EachKindActsAndExpiresAsItShould) {
    Fight("P . a a");
    enemy->variantCharacters = {Object::Create("Variant")};
    enemy->HP = 50;
    enemy->AP = enemy->bloodLust = 10;
    enemy->intimidation = 0.5F;

    ASSERT_EQ(Count(kCases), 60);
    for (const EffectType form : {EffectType::Buff, EffectType::DirectPositive}) {
        for (int number = 0; number < Count(kCases); ++number) {
            const KindCase& row = kCases[number];
            SCOPED_TRACE(std::string(EnumNames<Kind>()[number]) + (form == EffectType::Buff ? " lasting" : " direct"));
            // Stops the test at once, since after one row out of place the later ones would run
            // under the wrong names.
            ASSERT_EQ(static_cast<int>(row.kind), number) << "the numbers are stored";
            // Each row starts on its own side, unshaken and in its own body.
            if (enemy->factionID != 1) UnitControl::ChangeUnitFaction(enemy, 1);
            // A direct faction change does not expire, so the next row has to undo it. These
            // resets come before the snapshot and thus do not count as changes.
            enemy->defaultFactionID = -1;
            enemy->isMindControlled = false;
            enemy->variantCharacters[0]->SetActive(false);
            enemy->courage = 0.25F;
            // Healing also raises courage, by chance.
            enemy->isFearless = row.kind == Kind::HPGain;
            const Changes before = StatsOf(*enemy);

            const auto effect = std::make_shared<UnitAbility>();
            effect->effectType = form;
            // value and valueAlt are equal, so the result is the same whichever is read. The
            // duration of one cycle is used up by PassCycles(1) below.
            effect->effectAttrs = {{.type = row.kind, .value = row.value, .valueAlt = row.value, .duration = 1}};
            enemy->ApplyAbility(effect);
            Changes both = row.lasting;
            both.insert(row.permanent.begin(), row.permanent.end());
            // ExtraAttack as a buff shows both attack counts up by 2 at first and no change after
            // the cycle; as a direct effect it shows them up by 2 both times.
            const Changes kept = form == EffectType::Buff ? row.permanent : DirectChanges(row);
            EXPECT_EQ(Difference(before, StatsOf(*enemy)), form == EffectType::Buff ? both : kept);
            PassCycles(1);
            EXPECT_EQ(Difference(before, StatsOf(*enemy)), kept);
            EXPECT_TRUE(enemy->activeUnitAbilityEffectList.empty());
        }
    }
}

} // namespace
} // namespace sixfold
