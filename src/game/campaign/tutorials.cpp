/*
 * Offers the tutorial and pages through its help. Two components open a prompt once and record
 * that in the preferences, so the offer does not come back in a later session. The other two work
 * within a scene: one swaps the text of a single label as the player pages, the other shows groups
 * of markers step by step.
 */
#include "game/campaign/tutorials.h"

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/frontend/window_kit.h"

namespace sixfold {
namespace {

const RegisterComponents<ChooseToOpenTutorial, TutorialWindowMgr, TutorialManager, TutorialMgr> registered;

} // namespace

void ChooseToOpenTutorial::Describe(Schema<ChooseToOpenTutorial>& schema) {
    schema.Field("saveMenu", &ChooseToOpenTutorial::saveMenu)
        .Field("tutorialMenu", &ChooseToOpenTutorial::tutorialMenu)
        .Handler("ChooseWindowToOpen", &ChooseToOpenTutorial::ChooseWindowToOpen);
}

// The key is written in the branch that offers the tutorial, so each later press finds it non-zero
// and goes to the slot list.
void ChooseToOpenTutorial::ChooseWindowToOpen() const {
    constexpr std::string_view kOfferedKey = "Show Tutorial Pop Up";
    if (Prefs().GetInt(kOfferedKey) != 0) return saveMenu->OpenUI();
    tutorialMenu->OpenUI();
    Prefs().SetInt(kOfferedKey, 1);
}

void TutorialWindowMgr::Describe(Schema<TutorialWindowMgr>& schema) {
    schema.Field("tutorialDialogWindow", &TutorialWindowMgr::tutorialDialogWindow);
}

Routine TutorialWindowMgr::Prompt() {
    constexpr std::string_view kShownKey = "TutorialWindowShown1";
    co_await Seconds(kDelay);
    // Tested after the delay, just before opening; any stored text counts as shown.
    if (!Prefs().GetString(kShownKey).empty()) co_return;
    tutorialDialogWindow->OpenUI();
    Prefs().SetString(kShownKey, "Shown");
}

void TutorialManager::Describe(Schema<TutorialManager>& schema) {
    schema.Field("tutLbl", &TutorialManager::tutLbl)
        .Field("pages", &TutorialManager::pages)
        .Field("tutorialAnchor", &TutorialManager::tutorialAnchor)
        .Field("tutorialWindow", &TutorialManager::tutorialWindow)
        .Handler("OnNext", &TutorialManager::OnNext)
        .Handler("OnPrev", &TutorialManager::OnPrev)
        .Handler("OnClose", &TutorialManager::OnClose);
}

void TutorialManager::OnStart() {
    // Kept before any paging overwrites the label, since UpdateText needs it to return to page 0.
    origText_ = tutLbl->text;
    tutorialAnchor->SetActive(Scenes::ActiveName() == "LearnerBattle");
}

// Progress runs from 0 to the number of pages inclusive, because page 0 is the label's own text.
// With three pages it stops at 3, which shows pages[2].
void TutorialManager::OnNext() {
    if (progress < Count(pages)) ++progress;
    UpdateText();
}

void TutorialManager::OnPrev() {
    if (progress > 0) --progress;
    UpdateText();
}

void TutorialManager::UpdateText() const {
    if (progress == 0) tutLbl->text = origText_;
    else if (HasIndex(pages, progress - 1)) tutLbl->text = pages[progress - 1];
}

void TutorialMgr::Describe(Schema<TutorialMgr>& schema) {
    schema.Field("tutorialPoints", &TutorialMgr::tutorialPoints)
        .Handler("ShowTutorialPoints", &TutorialMgr::ShowTutorialPoints)
        .Handler("CloseTutorialPoints", &TutorialMgr::CloseTutorialPoints);
}

// Hiding comes first, so a marker that belongs to both steps ends up shown. Step 1 has no
// predecessor, and SetShown ignores step 0. Steps further back are not touched, so the calls must
// go up one at a time.
void TutorialMgr::ShowTutorialPoints(int step) const {
    SetShown(step - 1, false);
    SetShown(step, true);
}

void TutorialMgr::CloseTutorialPoints() const { SetShown(Count(tutorialPoints), false); }

void TutorialMgr::SetShown(int step, bool shown) const {
    if (!HasIndex(tutorialPoints, step - 1)) return;
    for (const Ref<Object> marker : tutorialPoints[step - 1]) marker->SetActive(shown);
}

} // namespace sixfold
