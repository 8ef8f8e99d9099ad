/*
 * Shows written texts: windows and pages that the player clicks through, and labels filled at the
 * start or at the press of a button. `StoryDialogManager` and `StoryTextManager` each keep an
 * index into their list, and going on past its end presses a level loader's button, which is how a
 * story leads to the next scene. `ManageStoryWindow` instead remembers in the active slot that its
 * window has been dismissed.
 */
#include "game/campaign/story.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/load_specified_level.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/window_kit.h"

namespace sixfold {
namespace {

// The leading blank belongs to the key: in slot 2 it becomes "Slot 2 C1 Story Told".
constexpr std::string_view kStoryTold = " C1 Story Told";

const RegisterComponents<StoryDialogManager, StoryTextManager, StoryManager, ManageStoryWindow, IntroTextManager,
                         FluffManager, RuleButton>
    registered;

} // namespace

void StoryDialogManager::Describe(Schema<StoryDialogManager>& schema) {
    schema.Field("dialogWindows", &StoryDialogManager::dialogWindows)
        .Field("levelLoad", &StoryDialogManager::levelLoad)
        .Handler("OnClickNext", &StoryDialogManager::OnClickNext);
}

// `dialogSeqNum` is the window now open. With two windows, the first click closes 0 and opens 1;
// the second closes 1, finds no window 2 and presses the loader's button. An empty entry still
// takes up a click.
void StoryDialogManager::OnClickNext() {
    if (HasIndex(dialogWindows, dialogSeqNum)) {
        if (const Ref<UIUpgrades> shown = dialogWindows[dialogSeqNum++]) shown->CloseUI();
    }
    if (HasIndex(dialogWindows, dialogSeqNum)) {
        if (const Ref<UIUpgrades> next = dialogWindows[dialogSeqNum]) next->OpenUI();
    } else if (levelLoad) {
        levelLoad->CallClickButton();
    }
}

void StoryTextManager::Describe(Schema<StoryTextManager>& schema) {
    schema.Field("storyTexts", &StoryTextManager::storyTexts)
        .Field("typeWriters", &StoryTextManager::typeWriters)
        .Field("loadSpecLvl", &StoryTextManager::loadSpecLvl)
        .Handler("OnNextStoryButton", &StoryTextManager::OnNextStoryButton)
        .Handler("OnPrevStoryButton", &StoryTextManager::OnPrevStoryButton);
}

void StoryTextManager::Check(Problems& problems) const {
    // `storyIndex` is used for both lists, so a page and its typewriter must stand at the same
    // position.
    problems.Require(typeWriters.size() == storyTexts.size(), "every story page needs its typewriter");
}

void StoryTextManager::OnNextStoryButton() {
    // On the last page the index stays where it is, so `storyIndex` never runs past the end and
    // the previous button still works from there.
    if (!HasIndex(storyTexts, storyIndex + 1)) {
        if (loadSpecLvl) loadSpecLvl->CallClickButton();
        return;
    }
    ++storyIndex;
    // All typewriters are finished before `ShowPage` restarts the new page's own. In the other
    // order, the new text would be finished as soon as it began.
    for (const Ref<Typewriter> typewriter : typeWriters) {
        if (typewriter) typewriter->Finish();
    }
    ShowPage();
}

void StoryTextManager::OnPrevStoryButton() {
    if (storyIndex == 0) return;
    --storyIndex;
    ShowPage();
}

// Sets every page, not just the old and the new one, so a single page is left active whichever way
// the player came. The typewriter is restarted after its page has been made active.
void StoryTextManager::ShowPage() const {
    for (int page = 0; page < Count(storyTexts); ++page) {
        if (storyTexts[page]) storyTexts[page]->SetActive(page == storyIndex);
    }
    if (HasIndex(typeWriters, storyIndex) && typeWriters[storyIndex]) typeWriters[storyIndex]->Restart();
}

void StoryManager::Describe(Schema<StoryManager>& schema) {
    schema.Field("startStory", &StoryManager::startStory)
        .Field("endStory", &StoryManager::endStory)
        .Field("showStartStory", &StoryManager::showStartStory);
}

void StoryManager::OnStart() {
    // A scene without the battle widgets has no labels to fill.
    if (!UIWidgets::instance) return;
    // When `showStartStory` is off, the start label keeps the text it has, while the end story is
    // written in either case.
    if (showStartStory) SetText(UIWidgets::instance->startStoryLbl, startStory);
    SetText(UIWidgets::instance->endStoryLbl, endStory);
}

void ManageStoryWindow::Describe(Schema<ManageStoryWindow>& schema) {
    schema.Field("storyWindow", &ManageStoryWindow::storyWindow)
        .Handler("OnPlayerClick", &ManageStoryWindow::OnPlayerClick);
}

void ManageStoryWindow::OnStart() {
    // The window appears only if the stored text is exactly "false". Any other value hides it.
    if (storyWindow) storyWindow->SetActive(Prefs().GetString(SlotKey(kStoryTold)) == "false");
}

void ManageStoryWindow::OnPlayerClick() const {
    // Stored under the active slot, so each save remembers for itself whether the story was told.
    Prefs().SetFlag(SlotKey(kStoryTold), true);
    if (storyWindow) storyWindow->SetActive(false);
}

void IntroTextManager::Describe(Schema<IntroTextManager>& schema) {
    schema.Field("introLbl", &IntroTextManager::introLbl).Field("introText", &IntroTextManager::introText);
}

void IntroTextManager::OnStart() {
    // A missing label is logged and the scene goes on without its intro.
    if (introLbl) introLbl->text = introText;
    else Log::Error("Error - Intro label not assigned");
}

void FluffManager::Describe(Schema<FluffManager>& schema) {
    schema.Field("fluffTitleLbl", &FluffManager::fluffTitleLbl)
        .Field("fluffTextLbl", &FluffManager::fluffTextLbl)
        .Field("fluffTitle", &FluffManager::fluffTitle)
        .Field("fluffText", &FluffManager::fluffText)
        .Handler("OnFluffButton", &FluffManager::OnFluffButton);
}

void FluffManager::OnFluffButton() const {
    SetText(fluffTextLbl, fluffText);
    SetText(fluffTitleLbl, fluffTitle);
}

void RuleButton::Describe(Schema<RuleButton>& schema) {
    schema.Field("myTopicHeader", &RuleButton::myTopicHeader)
        .Field("myText", &RuleButton::myText)
        .Field("ruleHeaderLbl", &RuleButton::ruleHeaderLbl)
        .Field("ruleBodyLbl", &RuleButton::ruleBodyLbl)
        .Handler("OnRuleButtonPress", &RuleButton::OnRuleButtonPress);
}

void RuleButton::OnRuleButtonPress() const {
    // The heading is copied from the button's own label at the moment of the press, so it follows
    // whatever that label says by then. Without `myTopicHeader`, the heading shown before stays
    // and only the body changes.
    if (myTopicHeader) SetText(ruleHeaderLbl, myTopicHeader->text);
    SetText(ruleBodyLbl, myText);
}

} // namespace sixfold
