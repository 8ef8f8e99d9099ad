/*
 * Takes the player out of a battle that has ended. After a loss, GameOverHandler sets the clock
 * back to normal speed and either retreats or plays the battle again. After a win, ConfirmGameOver
 * first looks for items that would stay behind and puts the question. Accepting it sets
 * discardItems and runs the same exit again, which then closes the reward screen and goes to camp
 * or to a last dialog. Clicks that come while the scene is already being left do nothing.
 */
#include "game/campaign/game_over.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_game_over_menu.h"
#include "game/campaign/progress_manager.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/window_kit.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/ui_item_storage.h"

namespace sixfold {
namespace {

const RegisterComponents<GameOverHandler, ConfirmGameOver> registered;

// Null in a scene without the widget hub, so callers test the result.
Ref<InventoryManager> PartyInventory() { return UIWidgets::instance ? UIWidgets::instance->invManager : nullptr; }

} // namespace

void GameOverHandler::Describe(Schema<GameOverHandler>& schema) {
    schema.Field("fadeOutScreen", &GameOverHandler::fadeOutScreen)
        .Handler("OnMenuButton", &GameOverHandler::OnMenuButton)
        .Handler("OnRestartButton", &GameOverHandler::OnRestartButton);
}

void GameOverHandler::OnMenuButton() const {
    if (IsLeavingScene()) return;
    Clock::SetTimeScale(1);
    Retreat(fadeOutScreen);
}

void GameOverHandler::OnRestartButton() const {
    if (IsLeavingScene()) return;
    Clock::SetTimeScale(1);
    // The saved battle is dropped before the reload, so that the battle begins anew rather than
    // being continued.
    ForgetBattle();
    SaveInventory();
    ReloadBattle(fadeOutScreen);
}

void ConfirmGameOver::Describe(Schema<ConfirmGameOver>& schema) {
    schema.Field("rewardBackpack", &ConfirmGameOver::rewardBackpack)
        .Field("returnItemConfirm", &ConfirmGameOver::returnItemConfirm)
        .Field("UIInventoryScreen", &ConfirmGameOver::UIInventoryScreen)
        .Field("invenTweenPos", &ConfirmGameOver::invenTweenPos)
        .Field("gameOverMenu", &ConfirmGameOver::gameOverMenu)
        .Field("gameOverConfirm", &ConfirmGameOver::gameOverConfirm)
        .Handler("OnSelectGameOver", &ConfirmGameOver::OnSelectGameOver)
        .Handler("ContinueWithDiscard", &ConfirmGameOver::ContinueWithDiscard);
}

void ConfirmGameOver::Check(Problems& problems) const {
    // These two are used on both ways out. The other references are tested where they are used.
    problems.Require(UIInventoryScreen && invenTweenPos,
                     "ConfirmGameOver cannot leave without its window and its tween");
}

bool ConfirmGameOver::IsItemLeftBehind() const {
    if (!rewardBackpack) return false;
    // The info box shows while an item is being carried.
    const Ref<InventoryManager> inventory = PartyInventory();
    if (inventory && inventory->infoBox && inventory->infoBox->IsActiveSelf()) return true;
    // Empty places are null entries, so a backpack of null, null and one item still counts as
    // holding something.
    return std::ranges::any_of(rewardBackpack->Items(), [](const ItemPtr& item) { return item != nullptr; });
}

void ConfirmGameOver::OnSelectGameOver() const {
    if (IsLeavingScene()) return;
    // Without the question there is nobody to ask, and the items stay behind.
    if (!discardItems && returnItemConfirm && IsItemLeftBehind()) {
        returnItemConfirm->OpenUI();
        return;
    }
    const bool returnsToCamp = ProgressManager::Find() != nullptr;
    // Tested before anything closes, so that a missing window, tween or last dialog leaves the
    // reward screen standing. The last dialog matters only without a progress record.
    if (!UIInventoryScreen || !invenTweenPos || (!returnsToCamp && !gameOverConfirm)) return;
    UIInventoryScreen->CloseUI();
    invenTweenPos->PlayForward();
    if (!returnsToCamp) gameOverConfirm->OpenUI();
    else if (gameOverMenu) gameOverMenu->OnLevelCompleteReturnToCamp();
}

void ConfirmGameOver::ContinueWithDiscard() {
    // Must be set before the call, or the exit would put the same question again.
    discardItems = true;
    OnSelectGameOver();
}

} // namespace sixfold
