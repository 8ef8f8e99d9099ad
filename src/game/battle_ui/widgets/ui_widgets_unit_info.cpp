/*
 * Fills and runs the panel that shows one unit's identity, attacks, defences, action costs,
 * abilities and active effects. OnWake completes the grid of effect icons, connects touch
 * callbacks and leaves the panel switched off; Show then stores the unit and rewrites the texts
 * and icons from it. Icons and tooltips are tied by position alone: slot i shows entry i of the
 * unit's list, and a click or hover turns the icon back into that index. Hide clears the stored
 * unit first, so the tooltip lookups find nothing while the panel fades.
 */
#include "game/battle_ui/widgets/ui_widgets_unit_info.h"

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/touch_area.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/number_text.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/widgets_item_codec.h"
#include "game/frontend/window_kit.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UIWidgetsUnitInfo> registered;

constexpr int kEffectColumns = 5;
// Five rows of kEffectColumns, counting the first slot, which content supplies.
constexpr int kEffectSlots = 25;
constexpr float kEffectSpacing = 75;
/// What an empty list of skills reads.
constexpr const char* kNoneListed = "None";
/// A cost above this stands for an action that the unit cannot take at all.
constexpr int kHighestCost = 999;

// Prints the ends as given, without ordering or merging them: 3 and 7 read "3-7", 4 and 4 read
// "4-4".
std::string SpanText(int from, int to) { return fmt::format("{}-{}", from, to); }

/// A band is cut off where the unit's reach ends, and one that lies wholly beyond it reads "-".
std::string BandText(int from, int to, float modifier, int reach) {
    // With a reach of 5, a band from 4 to 6 becomes 4 to 5, while one starting at 7 ends before it
    // begins and reads "-".
    to = std::min(to, reach);
    if (from > to) return "-";
    const std::string percent = GeneralText(modifier * 100);
    if (modifier == 0) return fmt::format("{} - {} ({})", from, to, percent);
    // The plus sign is written out because a positive number brings none, while a negative one
    // carries its own minus. A modifier of 0.25 over 1 to 3 gives "1 - 3 ([00FF00]+25[FFFFFF])";
    // the last tag sets the colour back to white for the closing bracket.
    return fmt::format("{} - {} ({}{}[FFFFFF])", from, to, modifier > 0 ? "[00FF00]+" : "[FF0000]", percent);
}

// Takes fractions, so 0.25, 0, 0 and 1.2 read "25/0/0/100" after clamping. All four parameters are
// floats, so the compiler won't catch a swapped pair: callers must keep the order poison, stun,
// bleed, blind.
std::string ChancesText(float poison, float stun, float bleed, float blind) {
    const auto percent = [](float chance) { return GeneralText(Clamp(chance * 100, 0.0F, 100.0F)); };
    return fmt::format("{}/{}/{}/{}", percent(poison), percent(stun), percent(bleed), percent(blind));
}

// A cost of 999 is still printed and 1000 gives the substitute text. Zero and negative costs read
// "1".
std::string CostText(int cost, const char* impossible) {
    return cost > kHighestCost ? impossible : std::to_string(std::max(1, cost));
}

// Walks the slots, not the effects, so leftover slots are switched off and entries beyond the last
// slot are not shown. Both tooltip lookups depend on slot i holding entry i, so sorting or
// skipping entries here would make them describe the wrong icon.
template <class Effects> void FillIcons(const std::vector<EffectItem>& items, const Effects& effects) {
    for (int i = 0; i < Count(items); ++i) {
        items[i].rootObj->SetActive(i < Count(effects));
        if (i < Count(effects)) items[i].spIcon->spriteName = effects[i]->iconName;
    }
}

} // namespace

// As a member function this may list private members, which the hub's free helpers can't. Content
// must supply at least the first of effectItems, since OnWake clones the others from it.
void UIWidgetsUnitInfo::Describe(Schema<UIWidgetsUnitInfo>& schema) {
    schema.Field("uIunitInfoNew", &UIWidgetsUnitInfo::uIunitInfoNew)
        .Field("alTween", &UIWidgetsUnitInfo::alTween)
        .Field("explainTweens", &UIWidgetsUnitInfo::explainTweens)
        .Field("effectBoxObj", &UIWidgetsUnitInfo::effectBoxObj)
        .Field("tooltipObj", &UIWidgetsUnitInfo::tooltipObj)
        .Field("effectItems", &UIWidgetsUnitInfo::effectItems)
        .Field("abilityItems", &UIWidgetsUnitInfo::abilityItems)
        .Field("noSkillsObj", &UIWidgetsUnitInfo::noSkillsObj)
        .Field("lbTooltip", &UIWidgetsUnitInfo::lbTooltip)
        .Field("lbSkillNameTooltip", &UIWidgetsUnitInfo::lbSkillNameTooltip)
        .Field("spIcon", &UIWidgetsUnitInfo::spIcon)
        .Field("lbName", &UIWidgetsUnitInfo::lbName)
        .Field("heroNameLbl", &UIWidgetsUnitInfo::heroNameLbl)
        .Field("heroBioLbl", &UIWidgetsUnitInfo::heroBioLbl)
        .Field("lbUnitLevelNum", &UIWidgetsUnitInfo::lbUnitLevelNum)
        .Field("lbUnitLife", &UIWidgetsUnitInfo::lbUnitLife)
        .Field("lbUnitAP", &UIWidgetsUnitInfo::lbUnitAP)
        .Field("passiveEffectLbl", &UIWidgetsUnitInfo::passiveEffectLbl)
        .Field("slUnitLife", &UIWidgetsUnitInfo::slUnitLife)
        .Field("slUnitAP", &UIWidgetsUnitInfo::slUnitAP)
        .Field("lbDamage", &UIWidgetsUnitInfo::lbDamage)
        .Field("lbDamageVal", &UIWidgetsUnitInfo::lbDamageVal)
        .Field("lbHit", &UIWidgetsUnitInfo::lbHit)
        .Field("lbHitVal", &UIWidgetsUnitInfo::lbHitVal)
        .Field("lbCrit", &UIWidgetsUnitInfo::lbCrit)
        .Field("lbCritVal", &UIWidgetsUnitInfo::lbCritVal)
        .Field("lbRange", &UIWidgetsUnitInfo::lbRange)
        .Field("shortRangeBandLbl", &UIWidgetsUnitInfo::shortRangeBandLbl)
        .Field("mediumRangeBandLbl", &UIWidgetsUnitInfo::mediumRangeBandLbl)
        .Field("longRangeBandLbl", &UIWidgetsUnitInfo::longRangeBandLbl)
        .Field("lbArmor", &UIWidgetsUnitInfo::lbArmor)
        .Field("lbDodge", &UIWidgetsUnitInfo::lbDodge)
        .Field("lbCritImmune", &UIWidgetsUnitInfo::lbCritImmune)
        .Field("lbMoveHeader", &UIWidgetsUnitInfo::lbMoveHeader)
        .Field("lbMobility", &UIWidgetsUnitInfo::lbMobility)
        .Field("lbAttackHeader", &UIWidgetsUnitInfo::lbAttackHeader)
        .Field("lbAttackNumMelee", &UIWidgetsUnitInfo::lbAttackNumMelee)
        .Field("lbCounterAttackNum", &UIWidgetsUnitInfo::lbCounterAttackNum)
        .Field("lbSpeed", &UIWidgetsUnitInfo::lbSpeed)
        .Field("lbIntimidation", &UIWidgetsUnitInfo::lbIntimidation)
        .Field("lbUnitBloodlust", &UIWidgetsUnitInfo::lbUnitBloodlust)
        .Field("dmgEffectsMeleeLbl", &UIWidgetsUnitInfo::dmgEffectsMeleeLbl)
        .Field("dmgEffectsRangeLbl", &UIWidgetsUnitInfo::dmgEffectsRangeLbl)
        .Field("dmgEffectsResistLbl", &UIWidgetsUnitInfo::dmgEffectsResistLbl)
        .Handler("DisableUnitStatMenu", &UIWidgetsUnitInfo::DisableUnitStatMenu)
        .Handler("HideAbilityEffectToolTip", &UIWidgetsUnitInfo::HideAbilityEffectToolTip);
}

void UIWidgetsUnitInfo::OnWake() {
    // Starts at 1 because slot 0 is the template. For k = 7 the row is 1 and the column 2, giving
    // "Icon8" and the vector (150, -75, 0); rows go downward, hence the minus. With an empty list,
    // at(0) throws.
    for (int k = 1; k < kEffectSlots; ++k) {
        const int row = k / kEffectColumns;
        const Vec3 cell{static_cast<float>(k % kEffectColumns), static_cast<float>(-row), 0};
        effectItems.push_back(effectItems.at(0).CloneItem("Icon" + std::to_string(k + 1), cell * kEffectSpacing));
    }
    // Has to follow the cloning, or the added slots would get no callbacks.
    Listen(effectItems, &UIWidgetsUnitInfo::ShowEffectToolTip, &UIWidgetsUnitInfo::OnHoverEffectItem);
    Listen(abilityItems, &UIWidgetsUnitInfo::ShowAbilityEffectToolTip, &UIWidgetsUnitInfo::OnHoverAbilityItem);
    object().SetActive(false);
}

void UIWidgetsUnitInfo::Listen(std::vector<EffectItem>& items, ClickHandler onClick, HoverHandler onHover) {
    for (EffectItem& item : items) {
        // Init comes before rootObj is read and its TouchArea looked up; keep that order.
        item.Init();
        const Ref<Object> icon = item.rootObj;
        TouchArea& area = *icon->Get<TouchArea>();
        // The callbacks outlive this loop, so the icon and the method pointer are captured by
        // value. A reference to either would dangle once Listen returns.
        area.onClick.Add(this, [this, onClick, icon] { (this->*onClick)(icon); });
        area.onHoverChange.AddWithValue(
            this, [this, onHover, icon](const Argument& over) { (this->*onHover)(icon, std::get<bool>(over)); });
    }
}

// Needs a valid unit, as it is dereferenced for every section. It may be called again for another
// unit without Hide in between, because each section overwrites its own widgets.
void UIWidgetsUnitInfo::Show(Ref<UnitQN> unit) {
    isOn = true;
    currentUnit = unit;
    object().SetActive(true);
    SetMenuState(BattleMenuSelectState::UnitStatReview);
    for (const Ref<Tween> tween : explainTweens) tween->PlayReverse();
    PlayTween(alTween, true);
    // The extra window is optional, but when it is set the hub instance and its shutters must
    // exist too.
    if (uIunitInfoNew) {
        uIunitInfoNew->OpenUI();
        UIWidgets::instance->shutters->OpenShutters();
    }
    ShowIdentity(*unit);
    // A hybrid unit marked isPureMelee goes to the single layout, which then shows its melee
    // figures.
    if (unit->attackMode == AttackMode::Hybrid && !unit->isPureMelee) ShowHybridAttack(*unit);
    else ShowSingleAttack(*unit);
    ShowDefence(*unit);
    ShowActions(*unit);
    ShowIcons(*unit);
    // Clears a tooltip that may still describe the previously shown unit.
    HideAbilityEffectToolTip();
}

void UIWidgetsUnitInfo::ShowIdentity(UnitQN& unit) {
    // Both conditions are needed: a party member of another faction is shown under its unit name
    // with an empty biography, which also wipes the text of a hero shown before.
    const bool isHero = unit.factionID == 0 && unit.isPartyMember;
    spIcon->spriteName = unit.iconName;
    lbName->text = unit.trimmedUnitName.empty() ? unit.unitName : unit.trimmedUnitName;
    heroNameLbl->text = isHero ? unit.heroName : unit.unitName;
    heroBioLbl->text = isHero ? unit.desp : "";
    lbUnitLevelNum->text = fmt::format("Level {}", unit.levelNum);
    SetNumber(lbUnitLife, unit.HP);
    SetNumber(lbUnitAP, unit.AP);
    SetBar(slUnitLife, Fraction(unit.HP, unit.fullHP));
    SetBar(slUnitAP, Fraction(unit.AP, unit.fullAP));
}

void UIWidgetsUnitInfo::ShowHybridAttack(UnitQN& unit) {
    lbDamage->text = "Damage (Melee / Range)";
    lbHit->text = "Attack Skill (Melee / Range)";
    lbCrit->text = "Crit Chance (Melee / Range)";
    lbDamageVal->text = SpanText(unit.GetMeleeDamageMin(), unit.GetMeleeDamageMax()) + " / " +
                        SpanText(unit.GetRangeDamageMin(), unit.GetRangeDamageMax());
    lbHitVal->text = (unit.autoHitWithMeleeAttacks ? "Auto" : PercentText(unit.GetMeleeAttack())) + " / " +
                     (unit.autoHitWithRangeAttacks ? "Auto" : PercentText(unit.GetRangeAttack()));
    lbCritVal->text = PercentText(unit.GetMeleeCritical()) + "% / " + PercentText(unit.GetRangeCritical()) + "%";
    SetNumber(lbRange, unit.GetAttackRangeMax());
    const int reach = unit.GetAttackRangeMax();
    // The bands join without gaps, each starting one past the end of the one before. Limits of 3
    // and 6 with a reach of 8 give 1 to 3, 4 to 6 and 7 to 8; with a reach of 5 the second ends at
    // 5 and the third reads "-".
    shortRangeBandLbl->text = BandText(1, unit.maxShortRange, unit.shortRangeModifier, reach);
    mediumRangeBandLbl->text = BandText(unit.maxShortRange + 1, unit.maxMediumRange, unit.mediumRangeModifier, reach);
    longRangeBandLbl->text = BandText(unit.maxMediumRange + 1, reach, unit.longRangeModifier, reach);
}

void UIWidgetsUnitInfo::ShowSingleAttack(UnitQN& unit) {
    lbDamage->text = "Damage";
    lbHit->text = "Attack Skill";
    lbCrit->text = "Critical Chance";
    // Resets the bands, which could otherwise keep the figures of a hybrid unit.
    for (const Ref<Label> band : {shortRangeBandLbl, mediumRangeBandLbl, longRangeBandLbl}) band->text = "-";
    const bool melee = unit.attackMode == AttackMode::Melee || unit.isPureMelee;
    lbDamageVal->text = melee ? SpanText(unit.GetMeleeDamageMin(), unit.GetMeleeDamageMax())
                              : SpanText(unit.GetRangeDamageMin(), unit.GetRangeDamageMax());
    lbHitVal->text = PercentText(melee ? unit.GetMeleeAttack() : unit.GetRangeAttack());
    lbCritVal->text = PercentText(melee ? unit.GetMeleeCritical() : unit.GetRangeCritical()) + "%";
    // A melee unit, or one whose minimum range is below 1, shows only its maximum. A ranged unit
    // with 2 and 6 reads "2-6".
    if (melee || unit.GetAttackRangeMin() < 1) SetNumber(lbRange, unit.GetAttackRangeMax());
    else lbRange->text = SpanText(unit.GetAttackRangeMin(), unit.GetAttackRangeMax());
}

void UIWidgetsUnitInfo::ShowDefence(UnitQN& unit) {
    SetNumber(lbArmor, unit.GetDmgReduc());
    lbDodge->text = PercentText(unit.GetDefend());
    lbCritImmune->text = PercentText(unit.GetCritDef());
    lbSpeed->text = unit.isFearless ? "Fearless" : PercentText(unit.courage);
    lbIntimidation->text = PercentText(unit.intimidation);
    SetNumber(lbUnitBloodlust, unit.bloodLust);
    dmgEffectsMeleeLbl->text = ChancesText(unit.poisonMelee, unit.stunMelee, unit.bleedMelee, unit.blindMelee);
    dmgEffectsRangeLbl->text = ChancesText(unit.poisonRange, unit.stunRange, unit.bleedRange, unit.blindRange);
    dmgEffectsResistLbl->text = ChancesText(unit.poisonResist, unit.stunResist, unit.bleedResist, unit.blindResist);
}

void UIWidgetsUnitInfo::ShowActions(UnitQN& unit) {
    // Headers and values hang on this one flag, so they must change together: either costs in AP,
    // or a movement range and a number of attacks.
    const bool paysPoints = GameControlQN::instance->battleMode == 1;
    lbMoveHeader->text = paysPoints ? "Move AP Cost" : "Movement Range";
    lbMobility->text = paysPoints ? CostText(unit.GetAPCostMove(), "Stationary") : std::to_string(unit.GetMoveRange());
    lbAttackHeader->text = paysPoints ? "Attack AP Cost" : "Attacks";
    lbAttackNumMelee->text =
        paysPoints ? CostText(unit.GetAPCostAttack(), "No Attacks") : std::to_string(unit.GetAttackPerTurn());
    // Negative counts are shown as zero, so -1 remaining out of 2 reads "0 / 2".
    lbCounterAttackNum->text =
        fmt::format("{} / {}", std::max(0, unit.counterAttackRemain), std::max(0, unit.GetCounterPerTurn()));
}

void UIWidgetsUnitInfo::ShowIcons(UnitQN& unit) {
    std::string passives;
    for (const AbilityPtr& passive : unit.unitPassiveAbilityList) passives += "- " + passive->name + "[-]\n";
    SetText(passiveEffectLbl, passives.empty() ? kNoneListed : passives);
    FillIcons(abilityItems, unit.unitAbilityList);
    SetShown(noSkillsObj, unit.unitAbilityList.empty());
    const auto effects = unit.GetAllActiveEffect();
    effectBoxObj->SetActive(!effects.empty());
    if (effects.empty()) Log::Debug("Switching off active effect box");
    // Runs even when there are no effects, so that icons from an earlier unit are switched off
    // along with their box.
    FillIcons(effectItems, effects);
}

void UIWidgetsUnitInfo::Hide() {
    isOn = false;
    // Both tooltip lookups test this, so touching an icon during the fade opens nothing.
    currentUnit = nullptr;
    SetMenuState(BattleMenuSelectState::None);
    for (const Ref<Tween> tween : explainTweens) tween->PlayReverse();
    // With a tween the object must stay active while it plays back, and DisableUnitStatMenu
    // switches it off afterwards. Without one there is no fade to wait for.
    if (alTween) alTween->PlayReverse();
    else object().SetActive(false);
}

void UIWidgetsUnitInfo::DisableUnitStatMenu() {
    // Acts only at exactly zero, so a call that arrives while the panel is faded in, or partly so,
    // leaves it on.
    if (alTween->Value() == 0) object().SetActive(false);
}

void UIWidgetsUnitInfo::ShowToolTip(const Effect& effect) {
    lbSkillNameTooltip->text = effect.name;
    lbTooltip->text = effect.desp;
    tooltipObj->SetActive(true);
}

void UIWidgetsUnitInfo::ShowAbilityEffectToolTip(Ref<Object> butObj) {
    // The range check covers an icon that has no matching ability.
    const int index = IndexOfItem(abilityItems, butObj);
    if (currentUnit && HasIndex(currentUnit->unitAbilityList, index)) ShowToolTip(*currentUnit->unitAbilityList[index]);
}

void UIWidgetsUnitInfo::ShowEffectToolTip(Ref<Object> butObj) {
    if (!currentUnit) return;
    // The panel keeps no copy of the effects and asks the unit again, so the list may be shorter
    // than when the icons were filled; the index is checked against this fresh list.
    const auto effects = currentUnit->GetAllActiveEffect();
    const int index = IndexOfItem(effectItems, butObj);
    if (HasIndex(effects, index)) ShowToolTip(*effects[index]);
}

void UIWidgetsUnitInfo::OnHoverAbilityItem(Ref<Object> butObj, bool state) {
    if (state) ShowAbilityEffectToolTip(butObj);
    else HideAbilityEffectToolTip();
    // Camera gestures are off while the pointer is over an icon and come back when it leaves. A
    // click goes straight to the tooltip method and does not touch them.
    AllowCameraGestures(!state);
}

void UIWidgetsUnitInfo::OnHoverEffectItem(Ref<Object> butObj, bool state) {
    if (state) ShowEffectToolTip(butObj);
    else HideAbilityEffectToolTip();
    AllowCameraGestures(!state);
}

// Serves both kinds of icon, since abilities and effects share one tooltip object.
void UIWidgetsUnitInfo::HideAbilityEffectToolTip() { tooltipObj->SetActive(false); }

} // namespace sixfold
