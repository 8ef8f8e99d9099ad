/*
 * Fills a unit's card with texts, figures and ability icons. Show with a unit stores it in
 * currentUnit and then calls the private Show methods, which read the unit from there. ShowDetail
 * switches between the short and the full view, while hovering or pressing an ability icon swaps
 * the figures for that ability's description. StatButtonPresser presses the card's switch once at
 * the start.
 */
#include "game/party/ui_widgets_unit_select_info.h"

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/touch_area.h"
#include "game/battle_ui/number_text.h"
#include "game/battle_ui/widgets/widgets_item_codec.h"
#include "game/frontend/option_keys.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

// Both components of this file are registered here; the constant is not used by name.
const RegisterComponents<UIWidgetsUnitSelectInfo, StatButtonPresser> registered;

// Finished texts for the three attack figures, so that ShowAttack can fill its labels the same way
// for each attack mode.
struct AttackTexts {
    std::string damage;
    std::string skill;
    std::string critical;
};

// A damage range of 3 to 5 becomes "3-5". RangedTexts has the same shape, which lets ShowAttack
// pick between the two as functions.
AttackTexts MeleeTexts(const UnitQN& unit) {
    return {fmt::format("{}-{}", unit.GetMeleeDamageMin(), unit.GetMeleeDamageMax()),
            PercentText(unit.GetMeleeAttack()), PercentText(unit.GetMeleeCritical())};
}

AttackTexts RangedTexts(const UnitQN& unit) {
    return {fmt::format("{}-{}", unit.GetRangeDamageMin(), unit.GetRangeDamageMax()),
            PercentText(unit.GetRangeAttack()), PercentText(unit.GetRangeCritical())};
}

// Joins the figures in the order the hybrid captions announce, melee first: "3-5" and "2-4" become
// "3-5 / 2-4".
AttackTexts BothTexts(const UnitQN& unit) {
    const AttackTexts melee = MeleeTexts(unit);
    const AttackTexts ranged = RangedTexts(unit);
    return {melee.damage + " / " + ranged.damage, melee.skill + " / " + ranged.skill,
            melee.critical + " / " + ranged.critical};
}

} // namespace

void UIWidgetsUnitSelectInfo::Describe(Schema<UIWidgetsUnitSelectInfo>& schema) {
    using Self = UIWidgetsUnitSelectInfo;
    schema.Field("detailLessObject", &Self::detailLessObject)
        .Field("detailMoreObject", &Self::detailMoreObject)
        .Field("abilityTooltipObject", &Self::abilityTooltipObject)
        .Field("nonAbilityStatObject", &Self::nonAbilityStatObject)
        .Field("spIcon", &Self::spIcon)
        .Field("lbName", &Self::lbName)
        .Field("lbDesp", &Self::lbDesp)
        .Field("lbHPAP", &Self::lbHPAP)
        .Field("statBioLbl", &Self::statBioLbl)
        .Field("abilNameLbl", &Self::abilNameLbl)
        .Field("lbAbilityTooltip", &Self::lbAbilityTooltip)
        .Field("lbDamage", &Self::lbDamage)
        .Field("lbHit", &Self::lbHit)
        .Field("lbCrit", &Self::lbCrit)
        .Field("lbDamageVal", &Self::lbDamageVal)
        .Field("lbHitVal", &Self::lbHitVal)
        .Field("lbCritVal", &Self::lbCritVal)
        .Field("lbRange", &Self::lbRange)
        .Field("lbArmor", &Self::lbArmor)
        .Field("lbDodge", &Self::lbDodge)
        .Field("lbCritImmune", &Self::lbCritImmune)
        .Field("lbIntimidation", &Self::lbIntimidation)
        .Field("lbCounterAttack", &Self::lbCounterAttack)
        .Field("lbAttackNum", &Self::lbAttackNum)
        .Field("lbMobility", &Self::lbMobility)
        .Field("lbSpeed", &Self::lbSpeed)
        .Field("abilityItems", &Self::abilityItems)
        .Handler("OnSwitchButton", &Self::OnSwitchButton);
}

void UIWidgetsUnitSelectInfo::OnWake() {
    for (int position = 0; position < Count(abilityItems); ++position) {
        abilityItems[position].Init();
        // The position is captured by value, so every icon reports its own place after the loop
        // has moved on. Press and hover share the one callback, and both deliver a bool.
        const auto follow = [this, position](const Argument& state) {
            OnHoverAbilityItem(position, std::get<bool>(state));
        };
        const Ref<TouchArea> area = abilityItems[position].rootObj->Get<TouchArea>();
        area->onPressChange.AddWithValue(this, follow);
        area->onHoverChange.AddWithValue(this, follow);
    }
    LoadUnitAbility();
}

void UIWidgetsUnitSelectInfo::LoadUnitAbility() { AbilityManagerQN::LoadUnitAbility(); }

// Reopening resets the card to its short view, but the texts of the last unit stay until Show is
// called with a unit.
void UIWidgetsUnitSelectInfo::Show() {
    isOn = true;
    object().SetActive(true);
    ShowDetail(Detail::Less);
}

void UIWidgetsUnitSelectInfo::Hide() {
    isOn = false;
    object().SetActive(false);
}

void UIWidgetsUnitSelectInfo::ShowDetail(Detail newDetail) {
    detail = newDetail;
    // The button names the view it leads to, not the one that is open: the full view offers "BIO",
    // the short one "STATS".
    statBioLbl->text = detail == Detail::More ? "BIO" : "STATS";
    detailLessObject->SetActive(detail == Detail::Less);
    detailMoreObject->SetActive(detail == Detail::More);
    // A description left open would otherwise carry over into the new view in place of the
    // figures.
    ShowAbilityTooltip(false);
    ShowAbilities();
}

// The description and the figures share one place, so exactly one of them is made active.
void UIWidgetsUnitSelectInfo::ShowAbilityTooltip(bool show) const {
    abilityTooltipObject->SetActive(show);
    nonAbilityStatObject->SetActive(!show);
}

void UIWidgetsUnitSelectInfo::OnHoverAbilityItem(int position, bool state) {
    // The end of a hover and a place without an ability both give null, which brings the figures
    // back and leaves the old texts in the hidden tooltip.
    const UnitAbility* ability = state ? AbilityAt(position) : nullptr;
    ShowAbilityTooltip(ability != nullptr);
    if (!ability) return;
    abilNameLbl->text = ability->name;
    lbAbilityTooltip->text = ability->desp;
}

// Null covers a card without a unit, a position past the unit's abilities and whatever Find
// returns as null. ShowAbilities and OnHoverAbilityItem both rely on that instead of checking the
// list themselves.
const UnitAbility* UIWidgetsUnitSelectInfo::AbilityAt(int position) const {
    if (!currentUnit || !HasIndex(currentUnit->abilityIDList, position)) return nullptr;
    return AbilityManagerQN::Find(currentUnit->abilityIDList[position]);
}

// A null unit leaves the card as it was.
void UIWidgetsUnitSelectInfo::Show(Ref<UnitQN> unit) {
    if (!unit) return;
    // A closed card opens in its short view, while an open one keeps its view, so a player can
    // compare the figures of several units without switching again.
    if (!isOn) Show();
    // Has to be set before the three calls at the end: ShowAttack and ShowOtherStats dereference
    // it without a check.
    currentUnit = unit;
    lbDesp->text = unit->desp;
    spIcon->spriteName = unit->iconName;
    lbName->text = unit->trimmedUnitName;
    lbHPAP->text = fmt::format("{}\n{}", unit->GetFullHP(), unit->GetFullAP());
    ShowAttack();
    ShowOtherStats();
    ShowAbilities();
}

void UIWidgetsUnitSelectInfo::ShowAttack() const {
    const UnitQN& unit = *currentUnit;
    // The pure melee flag overrules the unit's attack mode, so such a unit gets the melee figures
    // even if its mode says otherwise.
    const AttackMode mode = unit.isPureMelee ? AttackMode::Melee : unit.attackMode;
    const bool both = mode == AttackMode::Hybrid;
    lbDamage->text = both ? "Damage - Melee / Range" : "Attack Damage:";
    lbHit->text = both ? "Attack Skill - Melee / Range" : "Attack Skill:";
    lbCrit->text = both ? "Critical Chance - Melee / Range" : "Critical Hit Chance:";

    // The conditional picks a function, which is then called with the unit: both sets for a
    // hybrid, melee figures for melee, ranged ones for any other mode.
    const AttackTexts texts = (both ? BothTexts : mode == AttackMode::Melee ? MeleeTexts : RangedTexts)(unit);
    lbDamageVal->text = texts.damage;
    lbHitVal->text = texts.skill;
    // The sign is added after joining, so a hybrid's pair gets one sign at its end.
    lbCritVal->text = texts.critical + "%";

    // A minimum is shown just for purely ranged units that have one: 2 and 6 give "2-6", while a
    // minimum of 0, a melee unit or a hybrid gives "6".
    const bool hasLeastRange = mode == AttackMode::Range && unit.GetAttackRangeMin() > 0;
    lbRange->text =
        (hasLeastRange ? fmt::format("{}-", unit.GetAttackRangeMin()) : "") + std::to_string(unit.GetAttackRangeMax());
}

void UIWidgetsUnitSelectInfo::ShowOtherStats() const {
    const UnitQN& unit = *currentUnit;
    // The battle mode option decides what two labels mean: at 0 they show the movement range and
    // the attacks per turn, otherwise the action point costs of moving and attacking.
    const bool showsCosts = options::BattleMode() != 0;
    lbArmor->text = std::to_string(unit.GetDmgReduc());
    lbDodge->text = PercentText(unit.GetDefend());
    lbCritImmune->text = PercentText(unit.GetCritDef());
    lbMobility->text = std::to_string(showsCosts ? unit.GetAPCostMove() : unit.movementRange);
    lbAttackNum->text = std::to_string(showsCosts ? unit.GetAPCostAttack() : unit.attackPerTurn);
    // The value is stored as a fraction, so 0.25 is passed on as 25.
    lbIntimidation->text = GeneralText(unit.intimidation * 100);
    lbCounterAttack->text = std::to_string(unit.counterAttackRemain);
    lbSpeed->text = PercentText(unit.courage);
}

// Icons without an ability are hidden: with four icons and a unit of two abilities, the first two
// show. Abilities beyond the last icon have no place on the card.
void UIWidgetsUnitSelectInfo::ShowAbilities() const {
    for (int position = 0; position < Count(abilityItems); ++position) {
        const UnitAbility* ability = AbilityAt(position);
        abilityItems[position].rootObj->SetActive(ability != nullptr);
        if (ability) abilityItems[position].spIcon->spriteName = ability->iconName;
    }
}

void StatButtonPresser::Describe(Schema<StatButtonPresser>& schema) {
    schema.Field("uSelect", &StatButtonPresser::uSelect);
}

// The switch turns the card from whichever view is open, so a card in its default short view goes
// to the full one. Without a card nothing happens.
void StatButtonPresser::OnStart() {
    if (uSelect) uSelect->OnSwitchButton();
}

} // namespace sixfold
