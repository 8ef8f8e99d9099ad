/*
 * Turns level-ups into lasting gains and puts saved gains back on a hero. A `Growth` ties a unit
 * field to a save key that holds the sum of the gains, not the stat itself. `LevelUpUnit` raises
 * the unit at hand and the sums; `ApplySavedGrowth` later adds the sums to a unit that still has
 * its base values. A second call on the same unit would add them twice.
 */
#include "game/party/hero_growth.h"

#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

using Unit = UnitRecord;

/// Far beyond what a hero wins in all the levels there are; a larger sum is a damaged save.
constexpr int kMostGrowth = 10'000;
// Room for a thousand boosts of 0.1.
constexpr float kMostFractionGrowth = 100;

/// A unit field and the hero key that holds the sum of all that was won on it.
template <class Number> struct Growth {
    std::string_view key;
    Number Unit::*field;

    // Limits the sum in both directions on reading, so that a damaged value cannot reach the unit.
    Number Saved(const Unit& hero) const {
        const std::string fullKey = HeroStatKey(hero.unitNum, key);
        if constexpr (std::is_same_v<Number, int>) return Clamp(Prefs().GetInt(fullKey), -kMostGrowth, kMostGrowth);
        else return Clamp(Prefs().GetFloat(fullKey), -kMostFractionGrowth, kMostFractionGrowth);
    }
    void Apply(Unit& hero) const { hero.*field += Saved(hero); }
    // Builds on the limited sum, which also repairs the save: 50,000 with a gain of 3 is stored as
    // 10,003 and read back as 10,000.
    void Save(const Unit& hero, Number amount) const {
        Prefs().Set(HeroStatKey(hero.unitNum, key), Saved(hero) + amount);
    }
    // Moves unit and save together, so the gain counts now and after the next load.
    void Gain(Unit& hero, Number amount) const {
        hero.*field += amount;
        Save(hero, amount);
    }
};

// Changing a key cuts heroes off from what they have already saved under it.
constexpr Growth<int> kLife{" FullHP", &Unit::fullHP};
constexpr Growth<int> kActionPoints{" FullAP", &Unit::fullAP};
constexpr Growth<int> kAttacks{" AttackPerTurn", &Unit::attackPerTurn};
constexpr Growth<int> kCounters{" CounterAttack", &Unit::counterPerTurn};
constexpr Growth<int> kArmour{" DamageReduc", &Unit::damageReduc};
constexpr Growth<int> kMovement{" MovementRange", &Unit::movementRange};
constexpr Growth<int> kMeleeDamage[] = {{" MeleeDamageMin", &Unit::meleeDamageMin},
                                        {" MeleeDamageMax", &Unit::meleeDamageMax}};
constexpr Growth<int> kRangeDamage[] = {{" RangeDamageMin", &Unit::rangeDamageMin},
                                        {" RangeDamageMax", &Unit::rangeDamageMax}};
constexpr Growth<float> kMeleeSkill{" AttMelee", &Unit::attMelee};
constexpr Growth<float> kRangeSkill{" AttRange", &Unit::attRange};
constexpr Growth<float> kCritResist{" CritDef", &Unit::critDef};
constexpr Growth<float> kMeleeCritical{" CriticalMelee", &Unit::criticalMelee};
constexpr Growth<float> kRangeCritical{" CriticalRange", &Unit::criticalRange};
constexpr Growth<float> kEvasion{" Defend", &Unit::defend};
constexpr Growth<float> kCourage{" Courage", &Unit::courage};

constexpr float kLargeBoost = 0.1F;
constexpr float kSmallBoost = 0.05F;
constexpr int kDamageBoost = 3;
constexpr int kDrawCount = 10;
/// Where attacks are counted and not paid for, the first boost of this level is always another attack.
constexpr int kExtraAttackLevel = 5;

// `give` is a plain function pointer, so the lambdas in the tables cannot capture anything.
struct Boost {
    std::string_view text;
    void (*give)(Unit& hero);
};

void GiveDamage(Unit& hero) {
    for (const auto& bound : kMeleeDamage) bound.Gain(hero, kDamageBoost);
    for (const auto& bound : kRangeDamage) hero.*bound.field += kDamageBoost;
    if (hero.rangeDamageMin == 0 || hero.attackRangeMax == 0) return;
    for (const auto& bound : kRangeDamage) bound.Save(hero, kDamageBoost);
}

void GiveSkill(Unit& hero) {
    kMeleeSkill.Gain(hero, kLargeBoost);
    hero.attRange += kLargeBoost;
    if (hero.attRange > 0) kRangeSkill.Save(hero, kLargeBoost);
}

void GiveCounter(Unit& hero) {
    kCounters.Gain(hero, 1);
    // Makes the new counter attack available at once, without waiting for the remaining count to
    // be refilled.
    ++hero.counterAttackRemain;
}

void GiveCritical(Unit& hero) {
    kMeleeCritical.Gain(hero, kLargeBoost);
    kRangeCritical.Gain(hero, kLargeBoost);
}

void GiveSmallCritical(Unit& hero) {
    kMeleeCritical.Save(hero, kSmallBoost);
    kRangeCritical.Gain(hero, kSmallBoost);
}

// Not in the boost table, so no draw can give it; `LevelUpUnit` hands it out itself.
constexpr Boost kAttackBoost{"+1 Attack", [](Unit& hero) { kAttacks.Gain(hero, 1); }};
constexpr Boost kArmourBoost{"+1 Armour", [](Unit& hero) { kArmour.Gain(hero, 1); }};
constexpr Boost kCounterBoost{"+1 Counter Attack", GiveCounter};
// Courage is a fraction, so 0.05 is the 5 in the text.
constexpr Boost kMoraleBoost{"+ 5 Morale", [](Unit& hero) { kCourage.Gain(hero, kSmallBoost); }};

bool IsAnyone(const Unit& /*hero*/) { return true; }
bool IsFighter(const Unit& hero) { return hero.isFighter; }
bool IsFearless(const Unit& hero) { return hero.isFearless; }
// A fearless wizard falls through to the attack skill row of the same draw.
bool IsMortalWizard(const Unit& hero) { return hero.isWizard && !hero.isFearless; }
bool StrikesFromAfar(const Unit& hero) { return hero.isWizard || hero.isShooter; }

// Draws run from 0 to 9. A row for anyone must stand last within its draw, or it would hide the
// narrower rows below it.
struct BoostRow {
    int draw;
    bool (*suits)(const Unit& hero);
    Boost boost;
};

// The first row of the draw that suits the hero counts.
constexpr BoostRow kBoostTable[] = {
    {0, IsFighter, kCounterBoost},
    {0, IsMortalWizard, kMoraleBoost},
    {0, StrikesFromAfar, {"+10% Attack Skill", [](Unit& hero) { kRangeSkill.Gain(hero, kLargeBoost); }}},
    {1, IsAnyone, {"+10% Crit Resist", [](Unit& hero) { kCritResist.Gain(hero, kLargeBoost); }}},
    {2, IsAnyone, {"+10% Crit Odds", GiveCritical}},
    {3, IsFighter, kArmourBoost},
    {3, StrikesFromAfar, {"+5% Crit Odds", GiveSmallCritical}},
    {4, IsAnyone, kArmourBoost},
    {5, IsAnyone, {"+10% Evasion", [](Unit& hero) { kEvasion.Gain(hero, kLargeBoost); }}},
    {6, IsAnyone, {"+3 Damage", GiveDamage}},
    {7, IsFearless, kCounterBoost},
    {7, IsAnyone, kMoraleBoost},
    {8, IsAnyone, {"+10 Attack Skill", GiveSkill}},
    {9, IsAnyone, kCounterBoost},
};

// A fighter gets 9 to 11 life and 5 to 7 action points for a level.
struct ClassGain {
    bool Unit::*flag;
    int life;
    int actionPoints;
};

// Of several flags the last counts. Each gain is raised by one to three.
constexpr ClassGain kClassGains[] = {{&Unit::isFighter, 8, 4}, {&Unit::isShooter, 6, 6}, {&Unit::isWizard, 4, 8}};

// The upper bound is excluded, so this gives 1, 2 or 3.
int DrawExtraGain() { return Random::Range(1, 4); }

std::string_view Give(Unit& hero, const Boost& boost) {
    boost.give(hero);
    return boost.text;
}

} // namespace

// Gives exactly one boost and returns its text. Draws 0 and 3 have no row for anyone, so a hero
// who is neither fighter, wizard nor shooter gets nothing there and the text is empty; so does a
// draw outside the table.
std::string_view GiveBoost(UnitQN& hero, int draw) {
    for (const BoostRow& row : kBoostTable) {
        if (row.draw == draw && row.suits(hero)) return Give(hero, row.boost);
    }
    return "";
}

// Reads `level` to decide on the extra attack and does not change the hero's `levelNum`. Life
// gained raises `fullHP` and leaves the current `HP` alone.
LevelGains LevelUpUnit(UnitQN& hero, int level) {
    LevelGains gains;
    for (const ClassGain& gain : kClassGains) {
        if (!(hero.*gain.flag)) continue;
        gains.life = gain.life + DrawExtraGain();
        gains.actionPoints = gain.actionPoints + DrawExtraGain();
    }
    kLife.Gain(hero, gains.life);
    kActionPoints.Gain(hero, gains.actionPoints);

    bool attackIsDue = level == kExtraAttackLevel && options::BattleMode() == 0;
    for (std::string_view& boost : gains.boosts) {
        const int draw = Random::Range(0, kDrawCount);
        // The exchange clears the flag at its first use, so at level 5 the first boost is the
        // attack and the others are drawn as usual.
        boost = std::exchange(attackIsDue, false) ? Give(hero, kAttackBoost) : GiveBoost(hero, draw);
    }
    return gains;
}

// `unitNum` must be set beforehand, because every key is built from it. The level is read early,
// since the damage and cost sums below use it.
void ApplySavedGrowth(UnitQN& hero) {
    hero.heroName = SavedHeroName(hero.unitNum);
    hero.levelNum = SavedHeroLevel(hero.unitNum);
    hero.currentXP = SavedHeroXP(hero.unitNum);
    hero.quickAbilityIndex = Prefs().GetInt(HeroStatKey(hero.unitNum, " Quick Ability Index"));

    for (const auto& stat : {kLife, kActionPoints, kAttacks, kCounters, kArmour, kMovement}) stat.Apply(hero);
    for (const auto& stat :
         {kMeleeSkill, kRangeSkill, kCritResist, kMeleeCritical, kRangeCritical, kEvasion, kCourage}) {
        stat.Apply(hero);
    }
    hero.baseCourage += kCourage.Saved(hero);
    // Has to follow the loop that raises `fullAP`.
    hero.APGainMax = hero.fullAP;

    // Decided before the loops, as they raise `rangeDamageMin` by the level and would make every
    // hero look like a shooter.
    const bool shoots = hero.rangeDamageMin >= 1;
    // Damage also grows by the level itself, which is not part of the saved sum: a base of 5 with
    // 3 saved at level 4 gives 12.
    for (const auto& bound : kMeleeDamage) hero.*bound.field += bound.Saved(hero) + hero.levelNum;
    for (const auto& bound : kRangeDamage) hero.*bound.field += (shoots ? bound.Saved(hero) : 0) + hero.levelNum;

    // Level 1 costs nothing extra and level 4 adds 3 to both costs. The lower bound keeps a level
    // of 0 from making actions cheaper.
    const int levelsGained = std::max(0, hero.levelNum - 1);
    hero.APCostAttack += levelsGained;
    hero.APCostMove += levelsGained;

    // Filled after the saved attacks and counters are added, or the first turn would lack them.
    hero.attackRemain = hero.attackPerTurn;
    hero.counterAttackRemain = hero.counterPerTurn;
    hero.InitAbility();
}

void ReadyHeroForNewBattle(UnitQN& hero) {
    ApplySavedGrowth(hero);
    // Comes after the growth, so that the hero starts with the raised maximum and not the
    // template's.
    hero.HP = hero.fullHP;
}

} // namespace sixfold
