/*
 * Moves the game between scenes by names, some set in the content and some kept in the
 * preferences. `LevelLoaderAsynch` is the receiving end: it reads the stored target and loads it
 * in the background while a bar follows the progress. The other components start a change, either
 * by loading a scene directly or through `ChangeScene`, and the quest buttons take their scene
 * from the active slot. An empty result from `Scenes::LoadInBackground` is treated as a load that
 * did not start.
 */
#include "game/campaign/scene_loaders.h"

#include "engine/core/clock.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"

namespace sixfold {
namespace {

const RegisterComponents<LevelLoaderAsynch, LevelSkipper, LevelToLoad, LoadQuestButton, ResumeLastLevel> registered;

} // namespace

void LevelLoaderAsynch::Describe(Schema<LevelLoaderAsynch>& schema) {
    schema.Field("isBonusLoader", &LevelLoaderAsynch::isBonusLoader)
        .Field("progressBar", &LevelLoaderAsynch::progressBar)
        .Field("messageLbl", &LevelLoaderAsynch::messageLbl);
}

void LevelLoaderAsynch::OnStart() {
    const std::string target = Prefs().GetString(isBonusLoader ? "BonusLevelToLoad" : "LevelToLoad");
    // A loading scene as the target would read the same preference and load itself again without
    // end. The search is for a part of the name, so "QV-Loading Scene Start Music" is caught too.
    const bool wouldLoop = target.find("Loading Scene") != std::string::npos;
    if (!wouldLoop) asynch_ = Scenes::LoadInBackground(target);
    // Catches both the refused loop and a load that did not start.
    if (!asynch_) StartRoutine(GiveUp());
}

void LevelLoaderAsynch::OnFrame() {
    // Empty while `GiveUp` shows its message. After that the bar follows the load of the main
    // menu.
    if (asynch_) progressBar->SetValue(asynch_->progress);
}

Routine LevelLoaderAsynch::GiveUp() {
    constexpr float kReadingTime = 4;
    if (messageLbl) messageLbl->text = "The place this save leads to cannot be found. Returning to the main menu.";
    co_await RealSeconds(kReadingTime);
    asynch_ = Scenes::LoadInBackground(kMainMenuScene);
}

void LevelSkipper::Describe(Schema<LevelSkipper>& schema) {
    schema.Field("levelToLoad", &LevelSkipper::levelToLoad)
        .Field("levelDestination", &LevelSkipper::levelDestination)
        .Field("autoLoadTime", &LevelSkipper::autoLoadTime)
        .Field("fadeOutScreen", &LevelSkipper::fadeOutScreen);
}

void LevelSkipper::Check(Problems& problems) const {
    CheckSceneLink(problems, levelToLoad);
    CheckSceneLink(problems, levelDestination);
}

void LevelSkipper::OnFrame() {
    counter_ += Clock::DeltaTime();
    const bool isOver = Input::AnyPressed() || !Input::Touches().empty() || counter_ > autoLoadTime;
    // `isOver` is tested first, so the flag is set only in the frame that ends the splash. Later
    // frames find it true and return, which keeps the fade from starting twice.
    if (!isOver || std::exchange(levelSkipStarted_, true)) return;
    // Stored before the load begins, because a loading scene reads it as soon as it starts.
    Prefs().SetString("LevelToLoad", levelDestination);
    StartRoutine(WaitForFadeOutAndChangeLevel());
}

Routine LevelSkipper::WaitForFadeOutAndChangeLevel() {
    if (fadeOutScreen) {
        fadeOutScreen->SetActive(true);
        co_await Seconds(kFadeOutTime);
    }
    Scenes::LoadInBackground(levelToLoad);
}

void LevelToLoad::Describe(Schema<LevelToLoad>& schema) { schema.Field("levelToLoad", &LevelToLoad::levelToLoad); }

void LevelToLoad::Check(Problems& problems) const { CheckSceneLink(problems, levelToLoad); }

void LoadQuestButton::Describe(Schema<LoadQuestButton>& schema) {
    schema.Field("fadeOutScreen", &LoadQuestButton::fadeOutScreen)
        .Handler("OnQuestClicked", &LoadQuestButton::OnQuestClicked);
}

// Only the campaign's first scene can be checked here, since the real target comes from the save.
void LoadQuestButton::Check(Problems& problems) const { CheckSceneLink(problems, kFirstQuestScene); }

void LoadQuestButton::OnQuestClicked() const {
    if (IsLeavingScene()) return;
    const std::string storyScene = Prefs().GetString(SlotKey(" Override nextScene"));
    // A pending story scene becomes the level in progress, and both override keys are cleared so
    // that it is used once. With "StoryQ1" pending, " LevelInProgress" becomes "StoryQ1" and is
    // read back below; with nothing pending, the level already stored there is entered.
    if (!storyScene.empty() || Prefs().GetInt(SlotKey(" Perform Override")) != 0) {
        Prefs().SetString(SlotKey(" LevelInProgress"), storyScene);
        Prefs().SetString(SlotKey(" Override nextScene"), "");
        Prefs().SetInt(SlotKey(" Perform Override"), 0);
    }
    ChangeScene({Prefs().GetString(SlotKey(" LevelInProgress")), fadeOutScreen});
}

void ResumeLastLevel::Describe(Schema<ResumeLastLevel>& schema) {
    schema.Field("instructionLabel", &ResumeLastLevel::instructionLabel)
        .Handler("OnPlayerClick", &ResumeLastLevel::OnPlayerClick);
}

// Kept so that a click that succeeds can replace the message left by one that failed.
void ResumeLastLevel::OnStart() { origInstructions_ = instructionLabel->text; }

void ResumeLastLevel::OnPlayerClick() const {
    // The load starts inside this condition, and only when the flag is set. A load that does not
    // start counts as nothing to resume.
    const bool resumes = Prefs().GetFlag(SlotKey(" Quest In Progress")) &&
                         Scenes::LoadInBackground(Prefs().GetString(SlotKey(" LevelInProgress")));
    instructionLabel->text =
        resumes ? origInstructions_
                : "No saved level to resume. Select a new quest or replay an old one from the quest menu instead.";
}

} // namespace sixfold
