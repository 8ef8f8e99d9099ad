/*
 * Moves a battle's interface from phase to phase: the placement screen, the HUD, the ability
 * buttons of the selected unit and at last the result. Events from the battle, the units and the
 * tiles drive it, subscribed for as long as the hub is enabled. The result and a new selection
 * have to wait, so they run as routines. Managers not linked beforehand are looked up on waking
 * and again on start.
 */
#include "game/battle_ui/widgets/ui_widgets.h"

#include "engine/audio/footstep_player.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/widgets/button.h"
#include "engine/widgets/cursor.h"
#include "engine/widgets/label.h"
#include "engine/widgets/touch_area.h"
#include "game/battle/faction_switcher.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/objective_manager.h"
#include "game/battle/speed_up_time_frame.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_utility.h"
#include "game/battle_ui/widgets/ui_widgets_ability_buttons.h"
#include "game/battle_ui/widgets/ui_widgets_game_over_menu.h"
#include "game/battle_ui/widgets/ui_widgets_hud.h"
#include "game/battle_ui/widgets/ui_widgets_unit_info.h"
#include "game/battle_ui/widgets/ui_widgets_unit_placement.h"
#include "game/campaign/in_game_save_manager.h"
#include "game/campaign/progress_manager.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/window_kit.h"
#include "game/grid/level_info.h"
#include "game/grid/tile.h"
#include "game/inventory/drop_loot_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/reward_manager.h"
#include "game/party/merc_manager.h"
#include "game/party/xp_manager.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

// Devices reporting less memory than this have the labels under the hub switched to uiLabelFont in
// OnStart; exactly 2100 is enough to keep their own fonts.
constexpr int kLowMemoryMB = 2100;
constexpr float kResultDelay = 2;

// A link that is already set keeps its value, and an empty one stays null if the lookup finds
// nothing, so a second call fills just the remaining gaps.
template <class... Manager> void FindMissing(Ref<Manager>&... managers) {
    ((managers = managers ? managers : FindFirst<Manager>()), ...);
}

} // namespace

void UIWidgets::OnWake() {
    instance = this;
    FindManagers();
}

void UIWidgets::OnStart() {
    if (tileDrag) tileDrag->SetEnabled(false);
    if (unitDrag) unitDrag->SetEnabled(false);
    FindManagers();
    // Inactive objects are included because a dialog may be switched off at this point; one missed
    // here would go unseen by IsDialogOpen, which looks at this list alone.
    for (const Ref<UIConfirmDialog> dialog : object().GetAllInTree<UIConfirmDialog>(Include::Inactive)) {
        if (dialog != roundCtrBox && dialog != globalMessageUI) dialogs_.push_back(dialog);
    }
    const Ref<LevelInfo> level = LevelInfo::instance;
    if (level && !level->title.empty()) SetText(levelTitleLbl, level->title);
    if (Device::Current().memoryMB >= kLowMemoryMB) return;
    for (const Ref<Label> label : object().GetAllInTree<Label>(Include::Inactive)) label->font = uiLabelFont;
}

void UIWidgets::FindManagers() {
    FindMissing(objectMgr, factionSwitcher, proMgr, invManager, xpManager, mercMgr, saveMgr, lootMgr, speedManager,
                aMixMgr, footStepMgr);
    // A reward manager linked in advance keeps the backpack it has; one found by the lookup is
    // given the hub's. A shop does not look for one.
    if (rManager || isShopScreen) return;
    FindMissing(rManager);
    if (rManager) rManager->backpack = rewardBackpack;
}

void UIWidgets::OnEnable() {
    GameControlQN::onGameMessageE.Subscribe(this, &UIWidgets::OnDisplayMessage);
    GameControlQN::onBattleStartE.Subscribe(this, &UIWidgets::OnStartBattle);
    GameControlQN::onBattleEndE.Subscribe(this, &UIWidgets::OnBattleEnd);
    UnitControl::onPlacementUpdateE.Subscribe(this, &UIWidgets::OnUnitPlacement);
    UnitQN::onUnitSelectedE.Subscribe(this, &UIWidgets::OnUnitSelected);
    Tile::onShowUnitInfoE.Subscribe(this, [this](Ref<Tile> tile) { OnShowUnitInfo(tile); });
}

// Mirrors OnEnable event by event, so a subscription added there needs its counterpart here.
void UIWidgets::OnDisable() {
    GameControlQN::onGameMessageE.Unsubscribe(this);
    GameControlQN::onBattleStartE.Unsubscribe(this);
    GameControlQN::onBattleEndE.Unsubscribe(this);
    UnitControl::onPlacementUpdateE.Unsubscribe(this);
    UnitQN::onUnitSelectedE.Unsubscribe(this);
    Tile::onShowUnitInfoE.Unsubscribe(this);
}

bool UIWidgets::IsDialogOpen() const {
    return std::ranges::any_of(dialogs_, [](Ref<UIConfirmDialog> dialog) { return dialog && dialog->IsOpen(); });
}

bool UIWidgets::EnablePerkButton() { return instance && instance->enablePerkButton; }

bool UIWidgets::IsCursorOnUI(Vec2 point) { return UIUtility::IsCursorOnUI(point); }

Ref<Object> UIWidgets::FindColliderUnderCursor() { return UIUtility::returnColliderUnderCursor(Cursor::ScreenPoint()); }

Ref<Button> UIWidgets::FindButtonUnderCursor() {
    const Ref<Object> control = FindColliderUnderCursor();
    return control ? control->Get<Button>() : nullptr;
}

void UIWidgets::OnUnitPlacement() {
    if (uiUnitPlacement) uiUnitPlacement->Show();
    if (uiHUD) uiHUD->Hide();
}

void UIWidgets::OnStartBattle() {
    if (uiUnitPlacement) uiUnitPlacement->Hide();
    if (uiHUD) uiHUD->Show();
    if (!isShopScreen) return;
    for (const Ref<Object> part : {perkHUD, abilityHUD, portraitHUD, nextTurnHUD}) SetShown(part, false);
}

void UIWidgets::OnBattleEnd(int vicFactionID) { StartRoutine(ShowResult(vicFactionID)); }

// Hides the ability buttons and the hover box at once, then lets 2 seconds pass before the result.
// The windows are closed after the wait, so that those opened during it go too.
Routine UIWidgets::ShowResult(int vicFactionID) {
    if (uiAbilityButtons) uiAbilityButtons->Hide();
    HideTileHoverBox();
    co_await Seconds(kResultDelay);
    CloseGameRules();
    CloseAllWindows();
    if (uiGameOverMenu) uiGameOverMenu->Show(vicFactionID);
}

void UIWidgets::OnUnitSelected(Ref<UnitQN> sUnit) { StartRoutine(ShowSelection(sUnit)); }

// Resumes a frame after the selection event, which is why the unit is tested after the wait and
// not before it.
Routine UIWidgets::ShowSelection(Ref<UnitQN> unit) {
    co_await NextFrame();
    if (!unit) co_return;
    RefreshPlayerUnitHUDSummary(unit);
    if (!uiAbilityButtons) co_return;
    const bool actionCamRuns = CameraControl::instance && CameraControl::instance->actionCamActivated;
    // An uncontrollable unit or a finished battle hides the buttons. Otherwise they appear, except
    // while the action camera runs or in a shop, where they are left as they were.
    if (!unit->IsControllable() || GameControlQN::battleEnded) uiAbilityButtons->Hide();
    else if (!actionCamRuns && !isShopScreen) uiAbilityButtons->Show(unit);
}

void UIWidgets::OnShowUnitInfo(Ref<Tile> tile) {
    if (tile && tile->unit) OnShowUnitInfo(tile->unit);
    else Log::Info("Error - Selected Unit for Unit Info is Null");
}

void UIWidgets::OnShowUnitInfo(Ref<UnitQN> unit) {
    if (uiUnitInfo) uiUnitInfo->Show(unit);
}

void UIWidgets::SelectNextHero() {
    HideUndoMoveButton();
    const auto heroes = UnitControl::GetAllUnitsOfFaction(0);
    if (heroes.empty()) return;
    // Steps to the hero after the selected one and wraps round: with three heroes, index 2 gives
    // (2 + 1) % 3 = 0. The return above keeps an empty list from causing a division by zero.
    currentUnitSelection = (IndexOf(heroes, UnitControl::selectedUnit) + 1) % Count(heroes);
    Log::Debug("current Unit Selection: " + std::to_string(currentUnitSelection));
    SelectThisHero(heroes[currentUnitSelection]);
}

void UIWidgets::SelectThisHero(Ref<UnitQN> unit) {
    HideUndoMoveButton();
    unit->SimulateClickOnCharacter();
    if (CameraControl::instance) CameraControl::instance->LerpToUnit(unit);
}

void UIWidgets::SelectNextUnit() { UnitControl::SwitchToNextUnit(); }

void UIWidgets::HideHUD() {
    SetShown(HUDObj, false);
    SetShown(AbilityObj, false);
}

void UIWidgets::ShowHUD() {
    SetShown(HUDObj, true);
    SetShown(AbilityObj, true);
}

} // namespace sixfold
