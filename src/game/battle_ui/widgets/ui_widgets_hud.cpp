/*
 * Slides the battle HUD in for the player's turn and out for the others, and handles ending a
 * turn. Each new turn starts the Slide routine, which picks SlideIn or SlideOut; slidIn_ remembers
 * the result, so that single groups are not brought back while the HUD is away. A press on end
 * turn goes through OnNewEndTurnPress, which may stop once to warn of a unit that could still
 * attack. Otherwise it puts units on guard if points are left, tidies the screen and calls
 * OnEndTurnButton, which passes the turn on.
 */
#include "game/battle_ui/widgets/ui_widgets_hud.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/speed_up_time_frame.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_ability_buttons.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/window_kit.h"
#include "game/grid/tile.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"

namespace sixfold {
namespace {

const RegisterComponents<UIWidgetsHUD> registered;

// An empty value under this key means that the warning has not been given yet.
constexpr std::string_view kWarningShownKey = "Shown Confirm End Turn Message";
constexpr std::string_view kGuard = "Guard";

UnitList PlayerUnitList() { return UnitControl::GetAllUnitsOfFaction(GameControlQN::GetPlayerFactionID()); }

// Returns the first unit that can pay for an attack, or null. With a cost of 3, a unit with 3 AP
// counts and one with 2 does not. Whether a target is in reach is not considered.
Ref<UnitQN> FindUnitThatCouldAttack() {
    for (const Ref<UnitQN> unit : PlayerUnitList()) {
        if (!unit->IsDestroyed() && !unit->IsStunned() && unit->AP >= unit->GetAPCostAttack()) return unit;
    }
    return nullptr;
}

// Asked by OnNewEndTurnPress and again by OnEndTurnButton, because the latter is a handler in its
// own right and can be reached without the former.
bool MayEndTurn() {
    return !GameControlQN::battleEnded && GameControlQN::IsPlayerTurn() && !GameControlQN::IsTurnPassing() &&
           !GameControlQN::IsActionInProgress();
}

/// Not an ordinary use of the ability: it has no cooldown and counts as no use.
void PutOnGuard(UnitQN& unit, int index) {
    // The index must come from a unit that passed CheckUnitForGuard: the -1 GetGuardIndex gives
    // for a unit without the ability would make at() throw.
    const AbilityPtr guard = unit.unitAbilityList.at(index);
    unit.ApplyAbility(guard->Clone());
    // AP never drops below zero: 5 AP less a cost of 2 leaves 3.
    unit.AP = std::max(0, unit.AP - guard->cost);
    if (unit.animationQN) unit.animationQN->PlayAnimatorAbility(index);
    // The points are spent and the animation is played for a hidden unit as well; only the effect
    // and the message are kept from the player.
    if (!unit.IsVisibleToPlayer()) return;
    if (guard->effectUse && unit.occupiedTile) {
        Instantiate(guard->effectUse, unit.occupiedTile->pos, guard->effectUse->Rotation());
    }
    unit.ShowUnitStatusMessage(std::string(kGuard));
}

} // namespace

void UIWidgetsHUD::Describe(Schema<UIWidgetsHUD>& schema) {
    schema.Field("buttonPerk", &UIWidgetsHUD::buttonPerk)
        .Field("hudTweens", &UIWidgetsHUD::hudTweens)
        .Field("endTurnConfirmUI", &UIWidgetsHUD::endTurnConfirmUI)
        .Field("infoBoxTween", &UIWidgetsHUD::infoBoxTween)
        .Field("speedMgr", &UIWidgetsHUD::speedMgr)
        .Handler("OnPauseButton", &UIWidgetsHUD::OnPauseButton)
        .Handler("OnNewEndTurnPress", &UIWidgetsHUD::OnNewEndTurnPress)
        .Handler("OnCancelEndTurn", &UIWidgetsHUD::OnCancelEndTurn)
        .Handler("OnEndTurnButton", &UIWidgetsHUD::OnEndTurnButton)
        .Handler("HideHUDTween", &UIWidgetsHUD::HideHUDTween);
}

void UIWidgetsHUD::OnWake() { Hide(); }

void UIWidgetsHUD::OnEnable() {
    GameControlQN::onNextTurnE.Subscribe(this, &UIWidgetsHUD::OnNextTurn);
    GameControlQN::onBattleEndE.Subscribe(this, &UIWidgetsHUD::OnBattleEnd);
}

// Mirrors OnEnable. An event subscribed to there must be released here, or it would go on calling
// a disabled HUD.
void UIWidgetsHUD::OnDisable() {
    GameControlQN::onNextTurnE.Unsubscribe(this);
    GameControlQN::onBattleEndE.Unsubscribe(this);
}

void UIWidgetsHUD::Show() {
    object().SetActive(true);
    if (!UIWidgets::EnablePerkButton() || !PerkManagerQN::instance) SetShown(buttonPerk, false);
    else SetNumber(UIWidgets::instance->perkPointNum, PerkManagerQN::GetPoint());
}

void UIWidgetsHUD::Hide() { object().SetActive(false); }

void UIWidgetsHUD::OnBattleEnd(int /*vicFactionID*/) {
    Hide();
    // The objectives are decided, and the result window takes their corner of the screen.
    if (const Ref<UIWidgets> hub = UIWidgets::instance) {
        PlayTween(hub->objectivePosTween, false);
        PlayTween(hub->objectiveAlphaTween, false);
    }
}

void UIWidgetsHUD::OnNextTurn() { StartRoutine(Slide()); }

// Waits a frame, and in single unit mode also until a unit is selected. Only then does it ask
// whose turn it is, so the answer is not one from before the wait.
Routine UIWidgetsHUD::Slide() {
    co_await NextFrame();
    while (GameControlQN::GetTurnMode() == TurnMode::SingleUnitPerTurn && !UnitControl::selectedUnit) {
        co_await NextFrame();
    }
    if (GameControlQN::IsPlayerTurn()) SlideIn();
    else SlideOut();
}

void UIWidgetsHUD::SlideIn() {
    slidIn_ = true;
    // Only the battle's first entrance is staggered.
    for (const Ref<Tween> tween : hudTweens) {
        // On the first entrance the delays set on the tweens are left as they are, which staggers
        // the parts. Later ones start together.
        if (firstTimePlayed) tween->delay = 0;
        tween->PlayForward();
    }
    firstTimePlayed = true;
    PlayTween(UIWidgets::instance->fastForwardTween, false);
}

void UIWidgetsHUD::SlideOut() {
    HideHUDTween();
    const UIWidgets& hub = *UIWidgets::instance;
    SetShown(hub.fastForwardButton, true);
    if (!hub.fastForwardTween) return;
    // The remembered speed is not applied during a pause, since that would set time running again.
    if (speedMgr && !GameControlQN::IsPaused()) speedMgr->SetSpeedFromMemory();
    hub.fastForwardTween->PlayForward();
}

void UIWidgetsHUD::HideHUDTween() {
    slidIn_ = false;
    for (const Ref<Tween> tween : hudTweens) {
        tween->delay = 0;
        tween->PlayReverse();
    }
}

// The numbers are positions in hudTweens, so the order of that list matters, and it must reach
// index 8 for the targeting group.
void UIWidgetsHUD::SlideEndTurnGroup(bool in) { SlideParts({0, 5}, in); }

void UIWidgetsHUD::SlideTargetingGroup(bool in) { SlideParts({4, 8}, in); }

void UIWidgetsHUD::SlideParts(std::initializer_list<std::size_t> parts, bool in) {
    // Every deselection asks for these parts back, also while the computer plays.
    if (in && !slidIn_) return;
    for (const std::size_t part : parts) {
        // A part leaves at once. Its delay stays zero afterwards, so it also comes back without
        // waiting.
        if (!in) hudTweens.at(part)->delay = 0;
        hudTweens.at(part)->Play(in);
    }
}

void UIWidgetsHUD::OnPauseButton() {
    if (GameControlQN::TogglePause()) UIWidgets::OnPause();
    else UIWidgets::OnResume();
}

void UIWidgetsHUD::OnNewEndTurnPress() {
    UIWidgets& hub = *UIWidgets::instance;
    hub.uiAbilityButtons->CloseStandaloneWindow();
    if (!MayEndTurn()) return;
    // The undo offer ends with the press itself, even if the warning then holds the turn back.
    hub.HideUndoMoveButton();
    if (WarnOfUnusedPoints()) return;
    // One unit with points for an attack is enough to start this, but the guard is then offered to
    // every player unit that qualifies, not just to that one.
    if (unUsedAPUnit) MakeP1UnitsOnGuard();
    unUsedAPUnit = nullptr;
    if (endTurnConfirmUI->IsOpen()) endTurnConfirmUI->CloseUI();
    hub.HideEnemyStatButton();
    hub.HideTileHoverBox();
    PlayTween(infoBoxTween, false);
    hub.CameraZoomOut();
    OnEndTurnButton();
}

bool UIWidgetsHUD::WarnOfUnusedPoints() {
    // Looked up on each press, also when no warning follows, because the caller decides on the
    // guard by it. In other battle modes it is null.
    unUsedAPUnit = GameControlQN::instance->battleMode == 1 ? FindUnitThatCouldAttack() : nullptr;
    if (!unUsedAPUnit || !Prefs().GetString(kWarningShownKey).empty()) return false;
    // Stored before the window opens, so the warning is not repeated. The next press finds the key
    // set and goes on to end the turn.
    Prefs().SetFlag(kWarningShownKey, true);
    endTurnConfirmUI->OpenUI();
    return true;
}

void UIWidgetsHUD::OnCancelEndTurn() {
    endTurnConfirmUI->CloseUI();
    // Still holds the unit the warning was about, which lets cancelling take the player to it and
    // select its tile.
    if (!unUsedAPUnit) return;
    if (CameraControl::instance) CameraControl::instance->LerpToUnit(unUsedAPUnit);
    if (unUsedAPUnit->occupiedTile) unUsedAPUnit->occupiedTile->ManualSelect();
}

void UIWidgetsHUD::OnEndTurnButton() {
    if (!MayEndTurn()) return;
    const Ref<UnitQN> unit = UnitControl::selectedUnit;
    // Only where units are picked freely is the selected one marked as done and reported through
    // MoveUnit before the turn ends.
    const bool picksUnitsFreely =
        GameControlQN::GetTurnMode() != TurnMode::SingleUnitPerTurn && GameControlQN::GetMoveOrder() == MoveOrder::Free;
    if (unit && picksUnitsFreely) {
        unit->moved = true;
        unit->attacked = true;
        UnitControl::MoveUnit(unit);
    }
    GameControlQN::OnEndTurn();
}

void UIWidgetsHUD::MakeP1UnitsOnGuard() {
    Log::Debug("Guard Called");
    if (GameControlQN::instance->battleMode != 1) return;
    for (const Ref<UnitQN> unit : PlayerUnitList()) {
        if (!unit->IsDestroyed() && CheckUnitForGuard(unit)) PutOnGuard(*unit, GetGuardIndex(unit));
    }
}

// The unit must not be stunned or barred from abilities, must afford the cost, and must not be on
// guard already, so the effect does not stack. A cost of 2 with exactly 2 AP passes.
bool UIWidgetsHUD::CheckUnitForGuard(Ref<UnitQN> unit) {
    const auto isGuard = [](const AbilityPtr& ability) { return ability->name == kGuard; };
    const auto isAffordableGuard = [&](const AbilityPtr& ability) {
        return isGuard(ability) && ability->cost <= unit->AP;
    };
    return !unit->IsStunned() && unit->abilityDisabled <= 0 &&
           std::ranges::any_of(unit->unitAbilityList, isAffordableGuard) &&
           std::ranges::none_of(unit->activeUnitAbilityEffectList, isGuard);
}

// Finds the ability by its exact name and gives its place in the unit's list, which PutOnGuard
// also passes to the animation.
int UIWidgetsHUD::GetGuardIndex(Ref<UnitQN> unit) {
    for (int i = 0; i < Count(unit->unitAbilityList); ++i) {
        if (unit->unitAbilityList[i]->name == kGuard) return i;
    }
    return -1;
}

} // namespace sixfold
