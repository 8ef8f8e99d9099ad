// Leaving a cleared area, the reward screen, and what the HUD's smaller buttons do.

#include <array>

#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/objective_manager.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_game_over_menu.h"
#include "game/battle_ui/widgets/ui_widgets_hud.h"
#include "game/battle_ui/widgets/ui_widgets_inv_menu.h"
#include "game/battle_ui/widgets/ui_widgets_overlay.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/option_keys.h"
#include "game/frontend/window_kit.h"
#include "game/inventory/reward_manager.h"
#include "game/party/xp_manager.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_audio.h"

namespace sixfold {
namespace {

// Both ends are inclusive: a difficulty of exactly 0.25 already pays the easy share, and exactly 1
// already pays the extreme share. Everything between them pays the reward unchanged.
constexpr float kEasyDifficulty = 0.25F;
constexpr float kEasyGoldShare = 0.5F;
constexpr float kExtremeGoldShare = 1.25F;

// Compared with the active scene's whole name, so a variant scene needs an entry of its own, as
// the QV- names have.
constexpr std::array<std::string_view, 10> kTutorialScenes = {
    "LearnerBattleA",    "LearnerBattleB",    "LearnerBattleC",    "LearnerBattleD",    "LearnerBattleE",
    "QV-LearnerBattleA", "QV-LearnerBattleB", "QV-LearnerBattleC", "QV-LearnerBattleD", "QV-LearnerBattleE"};

/// The camera acts for as long as its button is held, and takes no drag for a pan meanwhile.
void HoldCameraButton(bool CameraControl::*button, bool held) {
    // CameraControl::instance must be set by now, as it is dereferenced at once. The member
    // pointer picks which flag is written, which lets one helper serve all six buttons.
    CameraControl& camera = *CameraControl::instance;
    camera.enableTouchPan = !held;
    camera.*button = held;
}

// The product is cut to a whole number, not rounded. A reward of 50 pays 25 at difficulty 0.25, 50
// at 0.5, and 62 at 1, where 62.5 loses its fraction.
int GoldForVictory(int winReward) {
    const float difficulty = options::kDifficulty.Value();
    if (difficulty <= kEasyDifficulty) return TruncateToInt(static_cast<float>(winReward) * kEasyGoldShare);
    if (difficulty >= 1) return TruncateToInt(static_cast<float>(winReward) * kExtremeGoldShare);
    return winReward;
}

// The window name is the start of the key, so "Tile" is stored under "Tile Position X 2" and its Y
// and Z fellows. The position is relative to the parent. With no draggable, nothing is written and
// earlier values stay.
void StorePosition(const std::string& window, Ref<Draggable> drag) {
    if (!drag) return;
    const Vec3 position = drag->object().LocalPosition();
    Prefs().SetFloat(window + " Position X 2", position.x);
    Prefs().SetFloat(window + " Position Y 2", position.y);
    Prefs().SetFloat(window + " Position Z 2", position.z);
}

void PlayUndoTween(Ref<Tween> tween, bool forward) {
    if (tween) tween->Play(forward);
    else Log::Info("UNdo Move Tween not assigned");
}

} // namespace

// Runs once per battle: areaSearched_ stops a repeat, and the state must still be GameWon, which
// the next step replaces with RewardScreen. Without these checks a second press would pay the gold
// again.
void UIWidgets::OnSearchArea() {
    if (areaSearched_ || GameControlQN::GetGameState() != GameState::GameWon) return;
    areaSearched_ = true;
    GameControlQN::SetGameState(GameState::RewardScreen);
    uiGameOverMenu->Hide();
    uiHUD->Show();
    uiHUD->HideHUDTween();
    // A battle won during the computer's turn would otherwise bring the speed button back with the HUD.
    PlayTween(fastForwardTween, false);
    uiInvMenu->HideCloseButton();
    OnInvenMenuButton();
    // Worthless finds are paid out as gold, so the backpack is filled before the award is counted.
    if (rManager) rManager->EquipRewardBackPack();

    // A reference, so the victory gold is added to goldCollectedInPlay itself, on top of what was
    // picked up during play.
    int& award = GameControlQN::instance->goldCollectedInPlay;
    award += GoldForVictory(GameControlQN::instance->winPointReward);
    const bool isTutorial = Contains(kTutorialScenes, Scenes::ActiveName());
    SetText(goldCollectedLbl, "Gold Awarded: " + std::to_string(isTutorial ? 0 : award));
    SetSlotGold(SlotGold() + award);
    // The labels read the slot's gold back, so this has to follow the SetSlotGold call above.
    for (const Ref<Label> label : goldU) SetNumber(label, SlotGold());
}

// Does not wait for another press: after the sound, and the objectives if there are special ones,
// it goes straight on to LeaveArea. The check is made here as well as there so that neither plays
// again once the battle has ended.
void UIWidgets::ShowLeaveLevelButton() {
    if (GameControlQN::battleEnded) return;
    const Ref<UnitQN> unit = UnitControl::selectedUnit;
    if (unit && unit->audioQN) unit->audioQN->PlayDungeonCleared();
    if (objectMgr && objectMgr->hasSpecialObjective) {
        if (objWinToggle) objWinToggle->SetValue(true);
        if (objLossToggle) objLossToggle->SetValue(true);
        objectMgr->DisplayWinLossObjectives();
    }
    LeaveArea();
}

// The XP comes last, after the battle has been forgotten and declared ended. The first check keeps
// a repeated call from awarding it twice.
void UIWidgets::LeaveArea() {
    if (GameControlQN::battleEnded) return;
    ForgetBattle();
    GameControlQN::BattleEnded(0);
    if (xpManager) xpManager->RewardXP();
}

void UIWidgets::ToggleInvenButton(bool showButton) { SetShown(invenButtonObj, showButton); }

// The button is shown on every call, but the window opens only on the first, which StartMenuShown
// remembers. While startWindow is unset the flag stays false, so a later call can still open it.
void UIWidgets::EnableStartButton() {
    SetShown(startButton, true);
    if (StartMenuShown || !startWindow) return;
    StartMenuShown = true;
    // The loss line gets its line break only when it has text, so a battle without one shows no
    // empty line at the end. If ordersLbl is set, both objective labels must be set too.
    if (ordersLbl) ordersLbl->text = objWinLbl->text + (objLossLbl->text.empty() ? "" : "\n" + objLossLbl->text);
    startWindow->OpenUI();
    if (shutters) shutters->OpenShutters();
}

// The flag, not the tween, decides whether undo is allowed, so undo still works from a key when no
// tween is assigned.
void UIWidgets::ShowUndoMoveButton() {
    undoOffered_ = true;
    PlayUndoTween(undoMoveTween, true);
}

void UIWidgets::HideUndoMoveButton() {
    undoOffered_ = false;
    PlayUndoTween(undoMoveTween, false);
}

void UIWidgets::OnUndoMoveBUtton() {
    const Ref<UnitQN> unit = UnitControl::selectedUnit;
    // A key works only while the button is there: not after a pick-up or a watcher's shot.
    if (!undoOffered_ || !unit || !unit->lastMoveOriginTile || GameControlQN::IsActionInProgress()) return;
    // A refused move leaves the button and the points as they were, so the player can try again.
    if (!unit->Move(unit->lastMoveOriginTile, true)) return;
    HideUndoMoveButton();
    if (GameControlQN::instance->battleMode != 1) return;
    // The points are put back after the move, so whatever the way back did to AP is overwritten.
    // RefreshMaxAttack follows because it should see the restored value.
    unit->AP = unit->lastMoveAPValue;
    unit->RefreshMaxAttack();
}

void UIWidgets::ShowConfirmMoveButton() {
    SetShown(confirmMoveObj, true);
    PlayTween(confirmMoveTweenAl, true);
    PlayTween(confirmMoveTweenP, true);
}

// Only plays the tweens backwards. The object stays active, so that the animation can be seen.
void UIWidgets::HideConfirmMoveButton() {
    PlayTween(confirmMoveTweenAl, false);
    PlayTween(confirmMoveTweenP, false);
}

void UIWidgets::CancelMoveButton() {
    if (moveSelectedTile) HideConfirmMoveButton();
}

// Needs both a tile and a unit; if either is absent it only logs. The confirm button goes away in
// both cases.
void UIWidgets::MoveUnitToSelectedTile() {
    if (moveSelectedTile && unitForMovement) unitForMovement->Move(moveSelectedTile, false);
    else Log::Info("ERROR - tile or unit to move not available");
    HideConfirmMoveButton();
}

// Swaps the end turn group and the targeting group for the cancel button. HideAbilityCancelButton
// reverses each slide, so a change to one belongs in the other too.
void UIWidgets::ShowAbilityCancelButton() {
    HideEndTurnButton();
    SetShown(cancelAbilityButton, true);
    PlayTween(cancelAbilityTween, true);
    if (uiHUD) uiHUD->SlideTargetingGroup(false);
}

void UIWidgets::HideAbilityCancelButton() {
    ShowEndTurnButton();
    PlayTween(cancelAbilityTween, false);
    if (uiHUD) uiHUD->SlideTargetingGroup(true);
}

void UIWidgets::HideEndTurnButton() {
    if (uiHUD) uiHUD->SlideEndTurnGroup(false);
}

void UIWidgets::ShowEndTurnButton() {
    if (uiHUD) uiHUD->SlideEndTurnGroup(true);
}

void UIWidgets::OnZoomSliderChange() {
    if (touchZoomSlider && CameraControl::instance)
        CameraControl::instance->touchZoomSliderVal = touchZoomSlider->Value();
}

// Presses and releases have to be bound in pairs. A press without its release leaves the camera
// flag set and touch panning off.
void UIWidgets::RotateLeftPress() { HoldCameraButton(&CameraControl::rotateButtonLeftPressed, true); }
void UIWidgets::RotateLeftRelease() { HoldCameraButton(&CameraControl::rotateButtonLeftPressed, false); }
void UIWidgets::RotateRightPress() { HoldCameraButton(&CameraControl::rotateButtonRightPressed, true); }
void UIWidgets::RotateRightRelease() { HoldCameraButton(&CameraControl::rotateButtonRightPressed, false); }
void UIWidgets::RotateUpPress() { HoldCameraButton(&CameraControl::rotateButtonUpPressed, true); }
void UIWidgets::RotateUpRelease() { HoldCameraButton(&CameraControl::rotateButtonUpPressed, false); }
void UIWidgets::RotateDownPress() { HoldCameraButton(&CameraControl::rotateButtonDownPressed, true); }
void UIWidgets::RotateDownRelease() { HoldCameraButton(&CameraControl::rotateButtonDownPressed, false); }
void UIWidgets::ZoomInPress() { HoldCameraButton(&CameraControl::zoomInButtonPressed, true); }
void UIWidgets::ZoomInRelease() { HoldCameraButton(&CameraControl::zoomInButtonPressed, false); }
void UIWidgets::ZoomOutPress() { HoldCameraButton(&CameraControl::zoomOutButtonPressed, true); }
void UIWidgets::ZoomOutRelease() { HoldCameraButton(&CameraControl::zoomOutButtonPressed, false); }

void UIWidgets::CameraInitialZoomOut() { CameraControl::instance->performInitialZoomOut = true; }

void UIWidgets::CameraZoomOut() {
    const Ref<CameraControl> camera = CameraControl::instance;
    if (!camera || !touchZoomSlider) return;
    // The slider's value is stored before the flag is raised, so it is in place by the time the
    // camera acts on the request.
    camera->lastZoomPosition = touchZoomSlider->Value();
    camera->performZoomOut = true;
}

void UIWidgets::CamearaZoomBack() { CameraControl::instance->performZoomBack = true; }

void UIWidgets::SetBattleTimeScale() {
    // Has to be read before EnsureStored, which gives the option a value; afterwards a first run
    // could not be told from a later one. On a first run battleTimeScale is set but the clock is
    // left alone.
    const bool isFirstRun = options::kBattleTimeScale.Caption().empty();
    options::kBattleTimeScale.EnsureStored();
    GameControlQN::instance->battleTimeScale = options::kBattleTimeScale.Value();
    if (!isFirstRun) Clock::SetTimeScale(GameControlQN::instance->battleTimeScale);
}

// Saves the current setting before hiding, for TempReEnableUnitOverlay to restore. Calls should
// alternate with it: a second one in a row would save the hidden state and lose the player's
// choice.
void UIWidgets::TempDisableUnitOverlay() {
    overlay->tempOverlaySetting = overlay->showUnitOverlay;
    overlay->SetOverlaysShown(false);
}

void UIWidgets::TempReEnableUnitOverlay() { overlay->SetOverlaysShown(overlay->tempOverlaySetting); }

void UIWidgets::ToggleUnitOverlay() { overlay->SetOverlaysShown(!overlay->showUnitOverlay); }

// Unlike the temporary version, this saves nothing to return to.
void UIWidgets::HideUnitOverlay() { overlay->SetOverlaysShown(false); }

void UIWidgets::DisplayUICam(bool showCam) { SetShown(uICameraObj, showCam); }

void UIWidgets::UpdateDraggableWindowPositions() {
    StorePosition("Tile", tileDrag);
    StorePosition("Unit", unitDrag);
}

// A missing objective manager is logged, while a battle that is no tutorial, or has no tutorialA
// window, passes silently.
void UIWidgets::CheckForTutorial() {
    if (!objectMgr) Log::Info("ERROR - Objective Manager is Null");
    else if (objectMgr->isTutorial && tutorialA) tutorialA->OpenUI();
}

} // namespace sixfold
