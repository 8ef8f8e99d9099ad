/*
 * Turns a unit's battle values into label texts and switches the panel between three states: a
 * hero's figures, dashes for an absent hero, and a note for a fallen one. Each state sets the
 * title, rewrites every label of `values` and then calls `ShowFigures`, so nothing of the hero
 * shown before remains. `TextOf` formats a single line without touching the panel. The texts are a
 * snapshot: after a change to the unit, `Show` has to be called again.
 */
#include "game/inventory/hero_stat_panel.h"

#include <fmt/format.h>

#include "engine/data/schema.h"
#include "engine/widgets/label.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/number_text.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<HeroStatPanel> registered;

constexpr int kHighestPercentage = 200;

int Hundredths(float fraction) { return RoundToInt(fraction * 100); }

// 2.5 becomes 250 and is cut to 200, and -0.1 becomes 0.
int Percentage(float fraction) { return Clamp(Hundredths(fraction), 0, kHighestPercentage); }

/// The kind of attack that the unit lacks reads 0.
std::string MeleeAndRanged(const UnitQN& unit, int melee, int ranged) {
    // A mode that is neither `Range` nor `Melee` keeps both values: 5 and 7 read `5 / 7`, but `0 /
    // 7` for a purely ranged unit.
    return fmt::format("{} / {}", unit.attackMode == AttackMode::Range ? 0 : melee,
                       unit.attackMode == AttackMode::Melee ? 0 : ranged);
}

// Unlike `Percentage` this sets no limits, so a negative value keeps its sign: 0.25, 0, 0.1 and
// -0.05 read `25/0/10/-5`.
std::string Effects(float poison, float stun, float blind, float bleed) {
    return fmt::format("{}/{}/{}/{}", Hundredths(poison), Hundredths(stun), Hundredths(blind), Hundredths(bleed));
}

// The first number changes its meaning with the battle mode: in mode 0 it is the attacks per turn,
// otherwise the action points that an attack costs. `GameControlQN::instance` must be set by then.
std::string Attacks(const UnitQN& unit) {
    const bool costsActionPoints = GameControlQN::instance->battleMode != 0;
    return fmt::format("{} / {}", costsActionPoints ? unit.GetAPCostAttack() : unit.attackPerTurn,
                       unit.GetCounterPerTurn());
}

} // namespace

void HeroStatPanel::Describe(Schema<HeroStatPanel>& schema) {
    schema.Field("unitType", &HeroStatPanel::unitType)
        .Field("values", &HeroStatPanel::values)
        .Field("lines", &HeroStatPanel::lines)
        .Field("absentNote", &HeroStatPanel::absentNote);
}

std::string HeroStatPanel::TextOf(Line line, const UnitQN& unit) {
    using std::to_string;
    // Without a `default`, compilers can warn when a new `Line` has no case; the empty text after
    // the switch covers values outside the enumeration.
    switch (line) {
    case Line::Life: return to_string(unit.fullHP);
    case Line::ActionPoints: return to_string(unit.fullAP);
    case Line::LifeRegen: return fmt::format("{} - {}", unit.HPGainMin, unit.HPGainMax);
    case Line::ActionRegenMin: return to_string(unit.APGainMin);
    case Line::ActionRegenMax: return to_string(unit.APGainMax);
    case Line::Attacks: return Attacks(unit);
    case Line::Range: return MeleeAndRanged(unit, unit.attackRangeMelee, unit.attackRangeMax);
    case Line::MinDamage: return MeleeAndRanged(unit, unit.meleeDamageMin, unit.rangeDamageMin);
    case Line::MaxDamage: return MeleeAndRanged(unit, unit.GetMeleeDamageMax(), unit.GetRangeDamageMax());
    case Line::Skill: return MeleeAndRanged(unit, Percentage(unit.attMelee), Percentage(unit.attRange));
    case Line::Critical: return MeleeAndRanged(unit, Percentage(unit.criticalMelee), Percentage(unit.criticalRange));
    case Line::Armour: return to_string(unit.damageReduc);
    case Line::Evasion: return to_string(Percentage(unit.defend));
    case Line::CritResist: return to_string(Percentage(unit.critDef));
    case Line::Move: return to_string(unit.movementRange);
    case Line::Morale: return to_string(Percentage(unit.courage));
    case Line::Bloodlust: return to_string(unit.bloodLust);
    case Line::Intimidation: return GeneralText(unit.intimidation * 100);
    case Line::MeleeEffects: return Effects(unit.poisonMelee, unit.stunMelee, unit.blindMelee, unit.bleedMelee);
    case Line::RangeEffects: return Effects(unit.poisonRange, unit.stunRange, unit.blindRange, unit.bleedRange);
    case Line::ResistEffects: return Effects(unit.poisonResist, unit.stunResist, unit.blindResist, unit.bleedResist);
    }
    return "";
}

// `unit`, `unitType` and each label in `values` must be set; only the two objects in `ShowFigures`
// may be missing.
void HeroStatPanel::Show(Ref<UnitQN> unit) {
    unitType->text = unit->trimmedUnitName;
    for (const auto& [line, label] : values) label->text = TextOf(line, *unit);
    ShowFigures(true);
}

void HeroStatPanel::ShowAbsent(const std::string& title) {
    unitType->text = title;
    for (const auto& [line, label] : values) label->text = "-";
    ShowFigures(true);
}

// Empties the labels as well, so no old figures stay readable on a panel that has no `lines` to
// hide.
void HeroStatPanel::ShowFallen(const std::string& title) {
    unitType->text = title;
    for (const auto& [line, label] : values) label->text = "";
    ShowFigures(false);
}

// `absentNote` appears for a fallen hero only; an absent one keeps `lines` and reads dashes.
void HeroStatPanel::ShowFigures(bool shown) {
    if (lines) lines->SetActive(shown);
    if (absentNote) absentNote->SetActive(!shown);
}

} // namespace sixfold
