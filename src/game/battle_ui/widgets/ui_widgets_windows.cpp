// The hub's windows. Buttons and keys open and close them through the same operations.

#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_inv_menu.h"
#include "game/battle_ui/widgets/ui_widgets_pause_menu.h"
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"
#include "game/battle_ui/widgets/ui_widgets_unit_info.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/window_kit.h"

namespace sixfold {
namespace {

// A panel that the scene does not have counts as closed, so callers need no null test of their
// own.
template <class Panel> bool IsOn(Ref<Panel> panel) { return panel && panel->isOn; }

void SetOpen(Ref<KitWindow> window, bool open) {
    if (!window) return;
    if (open) window->OpenUI();
    else window->CloseUI();
}

/// True when this changed anything.
bool Switch(bool& flag, Ref<KitWindow> window, bool open) {
    // A repeated open or close stops here and returns false, which keeps the callers from playing
    // the sound and moving the shutters again. The flag changes even when the window is null,
    // because SetOpen skips a null window.
    if (flag == open) return false;
    flag = open;
    SetOpen(window, open);
    return true;
}

// The order of the tests is the priority when several are open: with the log open over the unit
// panel the result is LogWindowReview, and it becomes UnitStatReview once the log closes. The
// rules, ability, tile effect and inventory windows have no state here and yield None.
BattleMenuSelectState MenuStateOf(const UIWidgets& hub) {
    if (IsOn(hub.uiPauseMenu)) return BattleMenuSelectState::MainMenuReview;
    if (IsOn(hub.uiPerkMenu)) return BattleMenuSelectState::CommandSelect;
    if (hub.logWindowOpen) return BattleMenuSelectState::LogWindowReview;
    if (IsOn(hub.uiUnitInfo)) return BattleMenuSelectState::UnitStatReview;
    return BattleMenuSelectState::None;
}

} // namespace

// The item ability flag is left out because that page lies within the ability window, which is
// counted. The start window is not counted either; FollowOpenWindows asks it separately.
bool UIWidgets::IsAnyWindowOpen() const {
    return gameRulesOpen || abilityWindowOpen || logWindowOpen || tileEffectWindowOn || isInvenOn ||
           IsOn(uiPauseMenu) || IsOn(uiPerkMenu) || IsOn(uiUnitInfo);
}

// Call this after the flags have changed, since it works everything out from them afresh. If the
// log and the rules are both open and the log closes, the rules flag still holds the shutters
// open. Without shutters the menu state and the sound are still handled.
void UIWidgets::FollowOpenWindows() {
    SetMenuState(MenuStateOf(*this));
    PlayPanelSwoosh();
    if (!shutters) return;
    if (IsAnyWindowOpen() || (startWindow && startWindow->IsOpen())) shutters->OpenShutters();
    else shutters->CloseShutters();
}

void UIWidgets::PlayPanelSwoosh() {
    if (panelSwooshSound) AudioManager::PlaySound(panelSwooshSound);
}

void UIWidgets::OpenLogWindow() {
    // Leaving the level blocks opening the log but not closing it, so a log that is already open
    // can still be shut.
    if (!exitingLevel && Switch(logWindowOpen, logWindow, true)) FollowOpenWindows();
}

void UIWidgets::CloseLogWindow() {
    if (Switch(logWindowOpen, logWindow, false)) FollowOpenWindows();
}

void UIWidgets::OpenAbilityWindow() {
    if (Switch(abilityWindowOpen, abilityWindow, true)) FollowOpenWindows();
}

void UIWidgets::CloseAbilityWindow() {
    if (Switch(abilityWindowOpen, abilityWindow, false)) FollowOpenWindows();
}

// The item abilities are a page of the ability window.
void UIWidgets::OpenItemAbilityWindow() { itemAbilityWindowOpen = true; }

void UIWidgets::CloseItemAbilityWindow() { itemAbilityWindowOpen = false; }

void UIWidgets::OpenGameRules() {
    if (Switch(gameRulesOpen, gameRulesUI, true)) FollowOpenWindows();
}

void UIWidgets::CloseGameRules() {
    if (Switch(gameRulesOpen, gameRulesUI, false)) FollowOpenWindows();
}

void UIWidgets::OnPerkMenuButton() {
    if (!uiPerkMenu || uiPerkMenu->isOn) return;
    uiPerkMenu->Show();
    // Show may leave the menu off, so the flag is read again before the rest of the screen follows
    // it.
    if (uiPerkMenu->isOn) FollowOpenWindows();
}

// FollowOpenWindows comes last so that it reads the panel's isOn after Hide has run. The window is
// closed separately from the panel.
void UIWidgets::ClosePerkMenu() {
    if (!IsOn(uiPerkMenu)) return;
    SetOpen(perkWindow, false);
    uiPerkMenu->Hide();
    FollowOpenWindows();
}

void UIWidgets::CloseUnitInfo() {
    if (!IsOn(uiUnitInfo)) return;
    // The window belongs to the panel's own fields, and the panel's Hide leaves closing it to this
    // call.
    SetOpen(uiUnitInfo->uIunitInfoNew, false);
    uiUnitInfo->Hide();
    FollowOpenWindows();
}

void UIWidgets::CloseTileEffects() {
    if (Switch(tileEffectWindowOn, tileInfoUI, false)) FollowOpenWindows();
}

void UIWidgets::OnInvenMenuButton() {
    // The warning shows only while a battle exists and hostiles are left in it; with no game
    // control instance it is hidden.
    SetShown(invenWarningLabel, GameControlQN::instance && !GameControlQN::instance->allHostilesDestroyed);
    isInvenOn = true;
    uiInvMenu->Show();
}

void UIWidgets::OnInvenCloseButton() {
    isInvenOn = false;
    uiInvMenu->Hide();
}

// If the perk menu was open, closing it already runs FollowOpenWindows once. The second call is
// still needed, because only then does the pause menu's flag count towards the menu state and the
// shutters.
void UIWidgets::OnPause() {
    instance->ClosePerkMenu();
    instance->uiPauseMenu->Show();
    instance->FollowOpenWindows();
}

void UIWidgets::OnResume() {
    instance->uiPauseMenu->Hide();
    instance->FollowOpenWindows();
}

void UIWidgets::CloseAllWindows() {
    PlayPanelSwoosh();
    const std::initializer_list<Ref<KitWindow>> windows = {logWindow,      abilityWindow, tileWindow,
                                                           unitInfoWindow, perkWindow,    optionsWindow};
    // SetOpen is called directly instead of through Switch, so the open flags, the menu state and
    // the shutters are not changed here. Null windows are skipped.
    for (const Ref<KitWindow> window : windows) SetOpen(window, false);
}

void UIWidgets::HideToolTipWindows() {
    for (const Ref<UIMissions> window : toolTipWindows) SetOpen(window, false);
}

} // namespace sixfold
