/*
 * Settles a battle's result and takes the player out of the level. DeclareVictory offers the leave
 * button where there is a hub and otherwise ends the battle at once; BattleEnded fixes points and
 * state, then tells its listeners. The ways out reset the clock, and those that move the campaign
 * on write progress to the save slot before Leave starts the scene change.
 */
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/progress_manager.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"

namespace sixfold {

namespace {

void Leave(const std::string& target, LoadingScene via) {
    Log::Debug("Got to the loading level bit without crash");
    const Ref<UIWidgets> hub = UIWidgets::instance;
    ChangeScene({.target = target, .fadeScreen = hub ? hub->fadeOutScreen : nullptr, .via = via});
}

/// What both ways on from a finished level begin with. Null when there is no way on.
Ref<ProgressManager> PrepareToMoveOn() {
    // A paused battle has a time scale of 0, which must not be carried into the next scene.
    Clock::SetTimeScale(1);
    // The test for a scene change under way keeps a second press from recording progress again.
    if (GameControlQN::instance->nextScene.empty() || IsLeavingScene()) return nullptr;
    const auto progress = ProgressManager::Find();
    if (!progress) Log::Error("Error - Progress Manager is null");
    return progress;
}

bool IsSideMission(const ProgressManager& level) { return level.isTutorial || level.isRandomEncounter; }

// Called before `nextScene` is recorded or loaded. Keep that order, so that an overridden next
// level reaches both.
void SteerQuestChain(const ProgressManager& level) {
    if (level.isFinalQuestLevel) level.OverrideNextLevel();
    else Log::Debug("Not the final level of this quest");
}

void RecordCampaignProgress(const ProgressManager& level) {
    Prefs().SetString(SlotKey(" LevelInProgress"), GameControlQN::instance->nextScene);
    const std::string available = SlotKey(" CampaignLevelsAvailable");
    // The count only grows. With 3 levels available, finishing quest 3 makes it 4, while replaying
    // quest 2 leaves it at 3. A quest number of 0 never counts.
    if (level.isQV && level.questNumQV > 0 && level.questNumQV >= Prefs().GetInt(available)) {
        Prefs().SetInt(available, level.questNumQV + 1);
    }
}

} // namespace

void GameControlQN::BattleEnded(int vicFactionID) {
    // The first result stands, and later calls change nothing.
    if (std::exchange(battleEnded, true)) return;
    if (UIWidgets::instance) UIWidgets::instance->HideToolTipWindows();

    if (IsPlayerFaction(vicFactionID)) {
        // The reward is added before the total is paid out: 30 points from destroyed units and a
        // reward of 20 pay 50. A defeat pays nothing.
        GainPoint(instance->winPointReward);
        SetGameState(GameState::GameWon);
        if (LoadMode() == LoadMode::UsePersistantData) GlobalStatsQN::GainPlayerPoint(instance->pointGain);
    } else {
        SetGameState(GameState::GameLost);
    }
    // Raised last, so listeners find the points and the game state settled.
    onBattleEndE.Raise(vicFactionID);
}

void GameControlQN::DeclareVictory() {
    if (battleEnded) return;
    instance->allHostilesDestroyed = true;
    // With a hub the battle is not over yet: `battleEnded` stays false while the player is offered
    // the button.
    if (UIWidgets::instance) UIWidgets::instance->ShowLeaveLevelButton();
    else BattleEnded(GetPlayerFactionID());
}

void GameControlQN::LoadNextScene() {
    const Ref<ProgressManager> level = PrepareToMoveOn();
    if (!level) return;
    SteerQuestChain(*level);
    if (!IsSideMission(*level)) RecordCampaignProgress(*level);
    Leave(instance->nextScene, LoadingScene::Ordinary);
}

void GameControlQN::UpdateCompletionAndReturnToCamp() {
    const Ref<ProgressManager> level = PrepareToMoveOn();
    if (!level) return;
    level->UpdateLevelCompleted();
    SteerQuestChain(*level);
    if (IsSideMission(*level)) {
        Prefs().SetFlag(SlotKey(" Extra Mission " + std::to_string(level->bonusNum) + " Completed"), true);
    } else {
        RecordCampaignProgress(*level);
    }
    // The last level of a quest goes on to the next scene; others return to camp, although their
    // `nextScene` was still recorded as the level in progress.
    Leave(level->isFinalQuestLevel ? instance->nextScene : instance->mainMenu, LoadingScene::QVStartMusic);
}

// Leaves without recording any progress.
void GameControlQN::LoadMainMenu() {
    Clock::SetTimeScale(1);
    if (!instance->mainMenu.empty()) Leave(instance->mainMenu, LoadingScene::Ordinary);
}

} // namespace sixfold
