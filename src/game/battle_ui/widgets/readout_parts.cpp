/*
 * Keeps small read-outs of the battle screens current by polling: the hero card, the bar and the
 * shortcut look at the present state on each frame, so nobody has to notify them of a change. The
 * other components act only when one of the handlers registered in their Describe is called. The
 * card finds its hero and the current selection through UIWidgets::instance, and clicks are passed
 * on to the same hub, so it has to exist before either happens.
 */
#include "game/battle_ui/widgets/readout_parts.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle_ui/widgets/board_cursor.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_unit_info.h"
#include "game/party/xp_manager.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<PartySummary, ShowPassiveTooltip, Bars, ShowUnitInfo, UpdatePortraitOnClick, BattleShortcut>
    registered;

// Stops at the first slot that can be used. A unit without abilities gives false.
bool HasAvailableAbility(const UnitQN& unit) {
    for (int slot = 0; slot < Count(unit.unitAbilityList); ++slot) {
        if (unit.IsAbilityAvailable(slot) == kAbilityAvailable) return true;
    }
    return false;
}

} // namespace

void PartySummary::Describe(Schema<PartySummary>& schema) {
    schema.Field("unitNum", &PartySummary::unitNum)
        .Field("unitPortrait", &PartySummary::unitPortrait)
        .Field("unitHPSlider", &PartySummary::unitHPSlider)
        .Field("attackObj", &PartySummary::attackObj)
        .Field("moveObj", &PartySummary::moveObj)
        .Field("abilObj", &PartySummary::abilObj)
        .Field("selectedObj", &PartySummary::selectedObj)
        .Field("thisTween", &PartySummary::thisTween)
        .Handler("OnButtonClick", &PartySummary::OnButtonClick);
}

void PartySummary::OnFrame() {
    const UIWidgets& hub = *UIWidgets::instance;
    // A card whose number lies past the end of the party gets no hero and stays out of view, so a
    // layout may hold more cards than there are heroes.
    const bool hasPlace = hub.xpManager && HasIndex(hub.xpManager->playerUnits, unitNum);
    thisUnit = hasPlace ? hub.xpManager->playerUnits[unitNum] : nullptr;
    const bool isAlive = thisUnit && !thisUnit->IsDestroyed();
    // The exchange stores the new state and returns the old one, so the tween starts only on a
    // change, not on every frame. As slidIn_ begins false, a card that never had a hero plays
    // nothing.
    if (std::exchange(slidIn_, isAlive) != isAlive) PlayTween(thisTween, isAlive);
    // The card keeps its last picture and values while it slides out, and nothing below has to
    // test for a missing hero.
    if (!isAlive) return;

    const UnitQN& unit = *thisUnit;
    if (unitPortrait->spriteName != unit.iconName) unitPortrait->spriteName = unit.iconName;
    unitHPSlider->SetValue(Fraction(unit.HP, unit.fullHP));
    abilityAvailable = HasAvailableAbility(unit);
    attackObj->SetActive(!unit.IsStunned() && unit.attackRemain > 0 && unit.GetAttackDisabled() <= 0);
    moveObj->SetActive(!unit.IsStunned() && !unit.moved && unit.GetUnitMoveRange() > 0 &&
                       unit.GetMovementDisabled() <= 0);
    abilObj->SetActive(abilityAvailable);
    SetShown(selectedObj, thisUnit == hub.selectedPlayerUnit);
}

void PartySummary::OnButtonClick() {
    // The card can still be clicked while it slides out after its hero is gone.
    if (thisUnit && !thisUnit->IsDestroyed()) UIWidgets::instance->SelectThisHero(thisUnit);
}

void ShowPassiveTooltip::Describe(Schema<ShowPassiveTooltip>& schema) {
    schema.Field("passiveAbilTextLbl", &ShowPassiveTooltip::passiveAbilTextLbl)
        .Field("passiveAbilToolTipBox", &ShowPassiveTooltip::passiveAbilToolTipBox)
        .Handler("ShowPassiveAbilTooltip", &ShowPassiveTooltip::ShowPassiveAbilTooltip)
        .Handler("HidePassiveAbilTooltip", &ShowPassiveTooltip::HidePassiveAbilTooltip);
}

void ShowPassiveTooltip::ShowPassiveAbilTooltip() {
    passiveAbilTextLbl->text.clear();
    const Ref<UnitQN> unit = UIWidgets::instance->uiUnitInfo->currentUnit;
    // With no passives to explain, the box is not opened; the text has been cleared by then, so
    // nothing stays from the previous unit.
    if (!unit || unit->unitPassiveAbilityList.empty()) return;
    for (const AbilityPtr& passive : unit->unitPassiveAbilityList) {
        passiveAbilTextLbl->text += passive->name + ": " + passive->desp + " \n";
    }
    passiveAbilToolTipBox->SetActive(true);
}

void ShowPassiveTooltip::HidePassiveAbilTooltip() {
    passiveAbilTextLbl->text.clear();
    passiveAbilToolTipBox->SetActive(false);
}

void Bars::Describe(Schema<Bars>& schema) { schema.Field("cutOffValue", &Bars::cutOffValue); }

void Bars::OnStart() {
    sprite_ = Get<Sprite>();
    if (sprite_) return;
    Log::Warning("The bar " + object().Path() + " has no sprite to fill");
    // OnFrame uses sprite_ without testing it, so a bar that found none must not go on running.
    SetEnabled(false);
}

void Bars::OnFrame() {
    // The limit is written back to the field: a value of 1.4 set from elsewhere reads as 1 after
    // the next frame.
    cutOffValue = Clamp01(cutOffValue);
    sprite_->fillAmount = cutOffValue;
}

void ShowUnitInfo::Describe(Schema<ShowUnitInfo>& schema) {
    schema.Handler("DisplayUnitInfo", &ShowUnitInfo::DisplayUnitInfo);
}

void ShowUnitInfo::DisplayUnitInfo() { UIWidgets::instance->ShowSelectedPlayerUnitStatWindow(); }

void UpdatePortraitOnClick::Describe(Schema<UpdatePortraitOnClick>& schema) {
    schema.Handler("OnClick", &UpdatePortraitOnClick::OnClick);
}

void UpdatePortraitOnClick::OnClick() {
    UIWidgets::instance->OnPortraitButtonPress();
    UIWidgets::instance->PlayPanelSwoosh();
}

void BattleShortcut::Describe(Schema<BattleShortcut>& schema) { schema.Field("input", &BattleShortcut::input); }

void BattleShortcut::Check(Problems& problems) const {
    // Told where it is written, in the screen's template, and not again for every battle that shows it.
    if (problems.scene.empty()) problems.Require(Input::IsBound(input), "there is no input '" + input + "'");
}

void BattleShortcut::OnFrame() {
    if (!Input::AnyPressed() || !Input::Button(input).pressed || !BoardCursor::IsBoardInPlay()) return;
    // A button that has slid off the screen is not on offer.
    const Vec2 size = Screen::Size();
    // The centre decides, so a button that is partly over the edge still answers. The press goes
    // through the button itself, so the key does what a click does.
    if (Rect{0, 0, size.x, size.y}.Contains(Canvas::ScreenRect(object()).Center())) Get<Button>()->ButtonClick();
}

} // namespace sixfold
