/*
 * Applies, undoes and describes each kind of effect attribute from a single table of rules.
 * ChangeUnit finds the rule by the attribute's type, runs its change with a sign for the step,
 * then redraws the highlights which that change made stale. EffectRulesText fills the text of the
 * same rule with the attribute's numbers and adds notes on armour, repetition, level and duration.
 * The table is indexed by the enum's number, so its order is checked at compile time.
 */
#include "game/units/effect_kinds.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/random.h"
#include "game/battle/unit_control.h"
#include "game/grid/grid_manager.h"
#include "game/units/damage_table.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"

namespace sixfold {
namespace {

constexpr float kMaxCourageToControl = 0.3F;
/// Passives and the like are given this duration: longer than any battle.
constexpr int kEndless = 99;

using Kind = EffectAttrType;
using Unit = UnitRecord;

/// `sign` is 1 on application and -1 at expiry.
using Change = void (*)(UnitQN& unit, const EffectAttr& attr, int sign);

// The value is cut to a whole number before the sign is applied, so expiry takes back exactly what
// application gave: 2.7 adds 2 and later subtracts 2. This relies on the attribute's value staying
// the same in between.
int Amount(const EffectAttr& attr, int sign) { return sign * TruncateToInt(attr.value); }
float Fraction(const EffectAttr& attr, int sign) { return static_cast<float>(sign) * attr.value; }

// Fills the row of a kind that changes no stat through ChangeUnit, so the caller needs no null
// test before calling the rule.
void Nothing(UnitQN& /*unit*/, const EffectAttr& /*attr*/, int /*sign*/) {}

// Adds the same amount to every listed stat. The type of the member pointers picks between this
// overload and the one for fractions, so one rule cannot mix int and float stats.
template <int Unit::*... Stats> void Add(UnitQN& unit, const EffectAttr& attr, int sign) {
    ((unit.*Stats += Amount(attr, sign)), ...);
}

template <float Unit::*... Stats> void Add(UnitQN& unit, const EffectAttr& attr, int sign) {
    ((unit.*Stats += Fraction(attr, sign)), ...);
}

// The state is a counter, not a flag, so overlapping effects add up: two stuns make 2, and when
// the first expires the remaining 1 still holds the unit.
template <int Unit::*State> void Impose(UnitQN& unit, const EffectAttr& /*attr*/, int sign) { unit.*State += sign; }

// The two ends move separately: an attribute of 4..6 adds 4 to the minimum and 6 to the maximum.
template <int Unit::*Min, int Unit::*Max> void ShiftRange(UnitQN& unit, const EffectAttr& attr, int sign) {
    unit.*Min += Amount(attr, sign);
    unit.*Max += sign * TruncateToInt(attr.valueAlt);
}

// Turns a gain into a loss by flipping the sign, so expiry of the loss runs the original as a
// gain.
template <Change Original> void Reversed(UnitQN& unit, const EffectAttr& attr, int sign) {
    Original(unit, attr, -sign);
}

// Acts on application only. Expiry does nothing, so the change in courage is not taken back.
template <void (UnitQN::*Operation)(float)> void Once(UnitQN& unit, const EffectAttr& attr, int sign) {
    if (sign > 0) (unit.*Operation)(attr.value);
}

void Reach(UnitQN& unit, const EffectAttr& attr, int sign) {
    (unit.attackMode == AttackMode::Melee ? unit.attackRangeMelee : unit.attackRangeMax) += Amount(attr, sign);
}

void Attacks(UnitQN& unit, const EffectAttr& attr, int sign) {
    // Raising the remaining attacks along with the allowance per turn makes the extra attack count
    // in the turn already under way.
    Add<&Unit::attackPerTurn, &Unit::attackRemain>(unit, attr, sign);
    unit.attacked = false;
}

void Intimidation(UnitQN& unit, const EffectAttr& attr, int sign) { unit.BoostIntimidation(Fraction(attr, sign)); }
void AttackCost(UnitQN& unit, const EffectAttr& attr, int sign) { unit.BoostAPCostAttack(Amount(attr, sign)); }
void MoveCost(UnitQN& unit, const EffectAttr& attr, int sign) { unit.BoostAPCostMove(Amount(attr, sign)); }
void Shape(UnitQN& unit, const EffectAttr& /*attr*/, int sign) { unit.ShowCharacterVariant(sign > 0); }

// The direction is chosen by the function called, so both calls get the amount with its own sign,
// and Reversed swaps which of the two runs first.
void BloodLust(UnitQN& unit, const EffectAttr& attr, int sign) {
    if (sign > 0) unit.BoostBloodLust(Amount(attr, 1));
    else unit.ReduceBloodLust(Amount(attr, 1));
}

// A defaultFactionID below zero means that the unit stands on its own side; otherwise it holds the
// faction to go back to. Refusing a second change keeps that faction from being overwritten.
bool CanChangeSides(const UnitQN& unit) { return unit.defaultFactionID < 0 && !unit.IsDestroyed(); }

void ChangeSides(UnitQN& unit, const EffectAttr& attr) {
    // The home faction must be saved before the switch, while factionID still names it.
    unit.defaultFactionID = unit.factionID;
    UnitControl::ChangeUnitFaction(unit, TruncateToInt(attr.valueAlt));
}

void ReturnToOwnSide(UnitQN& unit) {
    // The stored faction is cleared even for a destroyed unit, and a repeated return finds -1 and
    // does nothing.
    const int faction = std::exchange(unit.defaultFactionID, -1);
    if (faction >= 0 && !unit.IsDestroyed()) UnitControl::ChangeUnitFaction(unit, faction);
}

void Reprogram(UnitQN& unit, const EffectAttr& attr, int sign) {
    if (sign < 0) ReturnToOwnSide(unit);
    else if (CanChangeSides(unit)) ChangeSides(unit, attr);
}

void MindControl(UnitQN& unit, const EffectAttr& attr, int sign) {
    if (sign < 0) {
        // The flag is set only when control succeeds, so the expiry of a resisted attempt does not
        // send home a unit that Reprogram had moved.
        if (std::exchange(unit.isMindControlled, false)) ReturnToOwnSide(unit);
        return;
    }
    if (!CanChangeSides(unit)) return;
    unit.animationQN->PlayHit();
    // Courage of exactly 0.3 is still low enough to be controlled. A fearless unit resists at any
    // courage.
    if (unit.courage > kMaxCourageToControl || unit.isFearless) {
        // Resisting has a price: the loss of courage can open the way for a later attempt.
        unit.ReduceCourage(Random::Range(0.15F, 0.45F));
        unit.ShowUnitStatusMessage("Mind Control Resisted");
        return;
    }
    unit.ShowUnitStatusMessage("Mind Controlled");
    ChangeSides(unit, attr);
    unit.isMindControlled = true;
}

/// Which highlights of the selected unit a change makes stale.
enum class Stale { Nothing, Walkable, WalkableAtExpiry, Hostile };

/// One row applies, undoes and describes a kind, so the three cannot drift apart. In the text, `n` is the value,
/// `p` the same in per cent, `lessN` and `lessP` their negatives and `range` the span of a random amount.
struct Rule {
    // Read only by the order check; lookups go by position.
    Kind kind;
    Change change;
    // An empty text keeps the attribute out of the description altogether.
    const char* text;
    Stale stale = Stale::Nothing;
};

// A new kind needs its row at the same position as its enumerator. Signs come from the format: a
// value of 0.15 under {p:+} prints +15, and under {lessP:+} it prints -15.
constexpr Rule kRules[] = {
    {Kind::HPDamage, Nothing, "{range} {damageType} damage"},
    {Kind::HPGain, ShiftRange<&Unit::HPGainMin, &Unit::HPGainMax>, "heals {range}"},
    {Kind::APDamage, Reversed<ShiftRange<&Unit::APGainMin, &Unit::APGainMax>>, "drains {range} AP"},
    {Kind::APGain, ShiftRange<&Unit::APGainMin, &Unit::APGainMax>, "gives {range} AP"},
    {Kind::Damage, Add<&Unit::rangeDamageMin, &Unit::rangeDamageMax, &Unit::meleeDamageMin, &Unit::meleeDamageMax>,
     "{n:+} damage"},
    {Kind::MovementRange, Add<&Unit::movementRange>, "{n:+} movement", Stale::Walkable},
    {Kind::AttackRange, Reach, "{n:+} range", Stale::Hostile},
    {Kind::TurnPriority, Add<&Unit::turnPriority>, "{n:+} initiative"},
    {Kind::HitChance, Add<&Unit::attRange, &Unit::attMelee>, "{p:+}% to hit"},
    {Kind::DodgeChance, Add<&Unit::defend>, "{p:+}% evasion"},
    {Kind::CriticalChance, Add<&Unit::criticalMelee, &Unit::criticalRange>, "{p:+}% critical chance"},
    {Kind::CriticalImmunity, Add<&Unit::critDef>, "{p:+}% critical resistance"},
    {Kind::ExtraAttack, Attacks, "{n:+} attack a turn", Stale::Hostile},
    {Kind::ExtraCounterAttack, Add<&Unit::counterPerTurn, &Unit::counterAttackRemain>, "{n:+} counter-attack"},
    {Kind::Stun, Impose<&Unit::stun>, "stunned", Stale::WalkableAtExpiry},
    {Kind::DisableAttack, Impose<&Unit::attackDisabled>, "cannot attack"},
    {Kind::DisableMovement, Impose<&Unit::movementDisabled>, "cannot move", Stale::WalkableAtExpiry},
    {Kind::DisableAbility, Impose<&Unit::abilityDisabled>, "cannot use abilities"},
    {Kind::DamageReduction, Add<&Unit::damageReduc>, "{n:+} armour"},
    {Kind::PointGain, Nothing, "{n:+} points"},
    {Kind::Teleport, Nothing, ""},
    {Kind::SpawnUnit, Nothing, "it stays"},
    {Kind::ChangeTargetFaction, MindControl, "changes sides"},
    {Kind::SpawnCollectible, Nothing, ""},
    {Kind::CourageGain, Once<&UnitQN::BoostCourage>, "{p:+} morale"},
    {Kind::CourageDamage, Once<&UnitQN::ReduceCourage>, "{lessP:+} morale"},
    {Kind::DamageRanged, Add<&Unit::rangeDamageMin, &Unit::rangeDamageMax>, "{n:+} ranged damage"},
    {Kind::DamageMelee, Add<&Unit::meleeDamageMin, &Unit::meleeDamageMax>, "{n:+} melee damage"},
    {Kind::HitChanceRanged, Add<&Unit::attRange>, "{p:+}% to hit at range"},
    {Kind::HitChangeMelee, Add<&Unit::attMelee>, "{p:+}% to hit in melee"},
    {Kind::CritChanceRanged, Add<&Unit::criticalRange>, "{p:+}% critical chance at range"},
    {Kind::CritChanceMelee, Add<&Unit::criticalMelee>, "{p:+}% critical chance in melee"},
    {Kind::Reprogram, Reprogram, "changes sides"},
    {Kind::IntimidationGain, Intimidation, "{p:+} intimidation"},
    {Kind::IntimidationDamage, Reversed<Intimidation>, "{lessP:+} intimidation"},
    {Kind::BloodlustGain, BloodLust, "{n:+} bloodlust"},
    {Kind::BloodlustDamage, Reversed<BloodLust>, "{lessN:+} bloodlust"},
    {Kind::APCostAttackGain, AttackCost, "{n:+} AP per attack"},
    {Kind::APCostAttackReduce, Reversed<AttackCost>, "{lessN:+} AP per attack"},
    {Kind::APCostMoveGain, MoveCost, "{n:+} AP per step"},
    {Kind::APCostMoveReduce, Reversed<MoveCost>, "{lessN:+} AP per step"},
    {Kind::showCharacterVariant, Shape, ""},
    {Kind::bleedChanceMelee, Add<&Unit::bleedMelee>, "{p:+}% chance to wound in melee"},
    {Kind::bleedChanceRanged, Add<&Unit::bleedRange>, "{p:+}% chance to wound at range"},
    {Kind::bleedResist, Add<&Unit::bleedResist>, "{p:+}% bleed resistance"},
    {Kind::blindChanceMelee, Add<&Unit::blindMelee>, "{p:+}% chance to blind in melee"},
    {Kind::blindChanceRanged, Add<&Unit::blindRange>, "{p:+}% chance to blind at range"},
    {Kind::blindResist, Add<&Unit::blindResist>, "{p:+}% blind resistance"},
    {Kind::stunChanceMelee, Add<&Unit::stunMelee>, "{p:+}% chance to stun in melee"},
    {Kind::stunChanceRanged, Add<&Unit::stunRange>, "{p:+}% chance to stun at range"},
    {Kind::stunResist, Add<&Unit::stunResist>, "{p:+}% stun resistance"},
    {Kind::poisonChanceMelee, Add<&Unit::poisonMelee>, "{p:+}% chance to poison in melee"},
    {Kind::poisonChanceRanged, Add<&Unit::poisonRange>, "{p:+}% chance to poison at range"},
    {Kind::poisonResist, Add<&Unit::poisonResist>, "{p:+}% poison resistance"},
    {Kind::shortRangeBonus, Add<&Unit::shortRangeHitBonus>, ""},
    {Kind::repeatedMeleeHitBonus, Add<&Unit::repeatedHitMeleeBonus>, "{p:+}% melee skill per hit landed"},
    {Kind::ignorePatrolMoralePenalty, Impose<&Unit::ignoresMoraleForPatrols>, "unshaken by enemy patrols"},
    {Kind::targetSurroundedMeleeDmg, Add<&Unit::targetSurroundedMeleeBonus>, "{n:+} damage to the surrounded"},
    {Kind::attackOnSameEnemyBonus, Add<&Unit::attackSameEnemyHitBonus>, "{p:+}% to hit per repeated attack"},
    {Kind::bonusAPForHit, Add<&Unit::aPBonusPerHit>, "{n:+} AP per hit"},
};

constexpr bool RulesAreInOrder() {
    // If the table is too short, the index runs past its end, which a constant expression does not
    // allow, so the build stops there. Surplus rows are caught by the size test below.
    for (int number = 0; number < kEffectAttrTypeCount; ++number) {
        if (kRules[number].kind != static_cast<Kind>(number)) return false;
    }
    return std::size(kRules) == kEffectAttrTypeCount;
}

static_assert(RulesAreInOrder());

const Rule& RuleOf(const EffectAttr& attr) { return kRules[static_cast<int>(attr.type)]; }

void RefreshHighlights(const UnitQN& unit, Stale stale, EffectStep step) {
    // Highlights belong to the selected unit, so changes to others leave them alone.
    if (UnitControl::selectedUnit.Get() != &unit) return;
    if (stale == Stale::Hostile) {
        GridManager::ClearHostileList();
        // The old list is cleared first, then rebuilt from the tile on which the unit stands.
        GridManager::ResetHostileList(unit.occupiedTile);
    } else if (stale == Stale::Walkable || (stale == Stale::WalkableAtExpiry && step == EffectStep::Undo)) {
        GridManager::ClearWalkableList();
        GridManager::ResetWalkableList(unit.occupiedTile);
    }
}

/// The ground knows nothing of armour or kinds of damage, and raises only the upper end of an attack's damage.
const char* PatternOf(const EffectAttr& attr, bool onTiles) {
    if (onTiles && attr.type == Kind::HPDamage) return "{range} damage through armour";
    if (onTiles && attr.type == Kind::Damage) return "{n:+} maximum damage";
    return RuleOf(attr).text;
}

/// The highest whole amount that a roll of the attribute comes to in play. The roll is a fraction between the two ends,
/// cut to a whole number, so a whole upper end comes only from a roll that lands on it exactly: one in millions.
int HighestInPlay(const EffectAttr& attr) {
    const int low = TruncateToInt(attr.value);
    // This also covers an upper end left at 0 beside a positive value: only the single amount is
    // shown.
    if (attr.valueAlt <= attr.value) return low;
    // For 4..6 this gives 5, and for 4..6.5 it gives 6. For 4..4.5 it gives 4, so the text shows
    // one number and no range.
    return std::max(low, static_cast<int>(std::ceil(attr.valueAlt)) - 1);
}

std::string AttrText(const EffectAttr& attr, bool onTiles) {
    const int low = TruncateToInt(attr.value);
    const int high = HighestInPlay(attr);
    // Rounded, not cut, because most decimal fractions have no exact binary form and could come
    // out one per cent too low.
    const int percent = RoundToInt(attr.value * 100);
    // Every pattern is offered all the arguments and takes those it names; fmt ignores the rest.
    // The pattern is known only at run time, hence fmt::runtime.
    return fmt::format(fmt::runtime(PatternOf(attr, onTiles)), fmt::arg("n", low), fmt::arg("lessN", -low),
                       fmt::arg("p", percent), fmt::arg("lessP", -percent),
                       fmt::arg("range", high > low ? fmt::format("{}-{}", low, high) : std::to_string(low)),
                       fmt::arg("damageType", DamageTable::DamageName(attr.damageType)));
}

std::string DurationText(int rounds) {
    // Neither an effect without duration nor an endless one names a number of rounds: 0 and 99
    // give nothing, 98 still gives " for 98 rounds".
    if (rounds < 1 || rounds >= kEndless) return "";
    return rounds == 1 ? " for 1 round" : fmt::format(" for {} rounds", rounds);
}

} // namespace

void ChangeUnit(UnitQN& unit, const EffectAttr& attr, EffectStep step) {
    const Rule& rule = RuleOf(attr);
    // The step's number serves directly as the sign, so the values of EffectStep are part of the
    // contract with every rule. The change comes before the refresh, so that the highlights are
    // rebuilt from the new stats.
    rule.change(unit, attr, static_cast<int>(step));
    RefreshHighlights(unit, rule.stale, step);
}

// A debuff with HPDamage 4..6 of type Fire for 2 rounds, with growth by level, reads "4-5 fire
// damage now and each round (+2 per level) for 2 rounds". An effect whose attributes all have
// empty texts gives an empty string.
std::string EffectRulesText(const Effect& effect, bool onTiles) {
    const std::vector<EffectAttr>& attrs = effect.effectAttrs;
    std::string text;
    for (auto attr = attrs.begin(); attr != attrs.end(); ++attr) {
        std::string part = AttrText(*attr, onTiles);
        if (part.empty()) continue;
        // On tiles the pattern for HPDamage already says this, so adding it again would repeat the
        // words.
        if (attr->ignoreArmour && !onTiles) part += " through armour";
        // Of the lasting attributes only life and action points act again each round; a stat bonus
        // is simply held until it expires.
        if (attr->IsVital() && attr->duration > 0 && (effect.IsLasting() || onTiles)) part += " now and each round";
        if (attr->IsVital() && attr->useDefaultDamageValue) part += fmt::format(" (+{} per level)", kAmountPerLevel);
        // A run of attributes that last equally long shares one duration.
        const auto next = attr + 1;
        // Durations 2, 2 and 3 give "+2 damage, +10% to hit for 2 rounds, stunned for 3 rounds".
        // The end test comes first, since next must not be read at the end of the list.
        if (next == attrs.end() || next->duration != attr->duration) part += DurationText(attr->duration);
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

} // namespace sixfold
