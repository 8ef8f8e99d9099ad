/*
 * Presents the result of a battle and carries out the player's choice of where to go next. Show
 * fills in the outcome, activates the panel, opens its window behind the shutters and then adds
 * the score, while Hide undoes the window part and deactivates the panel. The buttons that leave
 * the scene go through CloseBattleRecord first, which refuses if the scene is already being left.
 * Next and return to camp then save the inventory, but restart does not. The menu and loot buttons
 * hand over to other windows through the UIWidgets hub.
 */
#include "game/battle_ui/widgets/ui_widgets_game_over_menu.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_pause_menu.h"
#include "game/campaign/scene_flow.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/window_kit.h"

namespace sixfold {
namespace {

const RegisterComponents<UIWidgetsGameOverMenu> registered;

constexpr std::string_view kNoInventory = "Error - Iventory Manager is null!";

/// False when the scene is being left already.
bool CloseBattleRecord() {
    // Guards against a second press while the next scene loads, which would otherwise save or load
    // twice. Callers must stop when this returns false.
    if (IsLeavingScene() || Scenes::IsChangePending()) return false;
    // The battle may have been running at another speed, so normal time is restored before the
    // scene changes.
    Clock::SetTimeScale(1);
    ForgetBattle();
    return true;
}

} // namespace

void UIWidgetsGameOverMenu::Describe(Schema<UIWidgetsGameOverMenu>& schema) {
    // The strings are kept apart from the C++ names, so renaming a member here does not rename its
    // key.
    schema.Field("newGameOverUI", &UIWidgetsGameOverMenu::newGameOverUI)
        .Field("gameOverTween", &UIWidgetsGameOverMenu::gameOverTween)
        .Field("gameLoseItems", &UIWidgetsGameOverMenu::gameLoseItems)
        .Field("gameWinItems", &UIWidgetsGameOverMenu::gameWinItems)
        .Field("scoreObj", &UIWidgetsGameOverMenu::scoreObj)
        .Field("lbOutcome", &UIWidgetsGameOverMenu::lbOutcome)
        .Field("lbScore", &UIWidgetsGameOverMenu::lbScore)
        .Field("lbStats", &UIWidgetsGameOverMenu::lbStats)
        .Field("lbDefeatWords", &UIWidgetsGameOverMenu::lbDefeatWords)
        .Handler("OnNextButton", &UIWidgetsGameOverMenu::OnNextButton)
        .Handler("OnLevelCompleteReturnToCamp", &UIWidgetsGameOverMenu::OnLevelCompleteReturnToCamp)
        .Handler("OnMenuButton", &UIWidgetsGameOverMenu::OnMenuButton)
        .Handler("OnRestartButton", &UIWidgetsGameOverMenu::OnRestartButton)
        .Handler("OnLootButton", &UIWidgetsGameOverMenu::OnLootButton);
}

void UIWidgetsGameOverMenu::OnWake() { object().SetActive(false); }

void UIWidgetsGameOverMenu::Show(int vicFactionID) {
    // The outcome is written while the panel is still inactive, so it never appears with old text.
    ShowOutcome(vicFactionID);
    object().SetActive(true);
    PlayTween(gameOverTween, true);
    if (newGameOverUI) {
        UIWidgets::instance->shutters->OpenShutters();
        newGameOverUI->OpenUI();
    }
    ShowScore(vicFactionID);
    CameraControl::Disable();
}

void UIWidgetsGameOverMenu::ShowOutcome(int vicFactionID) {
    const bool won = GameControlQN::IsPlayerFaction(vicFactionID);
    if (!GameControlQN::playerFactionExisted) lbOutcome->text = fmt::format("Faction {} is Victorious!!", vicFactionID);
    else if (GameControlQN::IsHotSeatMode()) lbOutcome->text = won ? "VICTORIOUS" : "DEFEATED";
    else lbOutcome->text = won ? "VICTORY" : "DEFEAT";
    gameWinItems->SetActive(won);
    gameLoseItems->SetActive(!won);
    // The reason replaces the label's own text only after a defeat and only when there is one.
    // Otherwise the label keeps the words it was set up with.
    const std::string& why = GameControlQN::instance->lossWords;
    if (!won && lbDefeatWords && !why.empty()) lbDefeatWords->text = why;
}

void UIWidgetsGameOverMenu::ShowScore(int vicFactionID) {
    // Points are shown only with a player faction, outside hot seat, and when the load mode uses
    // persistent data. Otherwise the score object is hidden and its labels are left untouched.
    const bool keepsScore = !GameControlQN::IsHotSeatMode() && GameControlQN::playerFactionExisted &&
                            GameControlQN::LoadMode() == LoadMode::UsePersistantData;
    scoreObj->SetActive(keepsScore);
    if (!keepsScore) return;
    lbStats->text = PointsBreakdown(vicFactionID);
    SetNumber(lbScore, GlobalStatsQN::playerPoint);
}

void UIWidgetsGameOverMenu::Hide() {
    if (newGameOverUI) {
        UIWidgets::instance->shutters->CloseShutters();
        newGameOverUI->CloseUI();
    }
    object().SetActive(false);
}

void UIWidgetsGameOverMenu::OnNextButton() {
    if (!CloseBattleRecord()) return;
    SaveInventory(kNoInventory);
    GameControlQN::LoadNextScene();
}

void UIWidgetsGameOverMenu::OnLevelCompleteReturnToCamp() {
    if (!CloseBattleRecord()) return;
    SaveInventory(kNoInventory);
    GameControlQN::UpdateCompletionAndReturnToCamp();
}

void UIWidgetsGameOverMenu::OnMenuButton() { UIWidgets::instance->uiPauseMenu->OnMenuButton(); }

void UIWidgetsGameOverMenu::OnRestartButton() {
    // Loads the active scene again by name. Nothing is saved here, so what the inventory gained in
    // this battle is not written by this path.
    if (CloseBattleRecord()) Scenes::LoadInBackground(Scenes::ActiveName());
}

void UIWidgetsGameOverMenu::OnLootButton() {
    // Opening the inventory does not leave the scene, so only the time scale is reset and the
    // battle record is kept.
    Clock::SetTimeScale(1);
    UIWidgets::instance->OnInvenMenuButton();
}

} // namespace sixfold
