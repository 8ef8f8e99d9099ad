/*
 * Checks campaign progress by storing preferences, loading a scene or a few objects described in
 * text, calling a step or two, and reading back preferences, labels or active objects. Preferences
 * are the shared state: they outlast a scene load, so what one pass of a loop writes can be what
 * the next one starts from, and several tests rely on that. A value has to be stored before the
 * load that is meant to react to it.
 */
#include "engine/core/lists.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "game/campaign/camp_panels.h"
#include "game/campaign/game_over.h"
#include "game/campaign/load_specified_level.h"
#include "game/campaign/progress_manager.h"
#include "game/campaign/slot_keys.h"
#include "game/campaign/story.h"
#include "game/campaign/story_book.h"
#include "game/campaign/tutorials.h"
#include "game/frontend/window_kit.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

class ProgressTest : public EngineTest {
protected:
    static std::string Stored(std::string_view suffix) { return Prefs().GetString(SlotKey(suffix)); }
    Ref<ProgressManager> Enter(const std::string& scene, const std::string& fields) {
        // The scene is added only once, so on a second visit the fields argument is ignored and
        // the manager keeps the settings of the first call.
        if (!Scenes::Exists(scene)) {
            AddContent("scene " + scene + ": {children: {ProgressManager: {ProgressManager: {" + fields + "}}}}");
        }
        LoadScene(scene);
        return ProgressManager::Find();
    }
    // The count goes in before the load, so the camp already finds it when its scene starts.
    void EnterCampWith(int levelsAvailable) {
        Prefs().SetInt(SlotKey(" CampaignLevelsAvailable"), levelsAvailable);
        LoadScene("QV-CampSite");
    }
};

TEST_F(ProgressTest, OnlyTheFirstCompletionOfAStoryLevelIsRecorded) {
    Enter("One", "sideWithElves: true")->UpdateLevelCompleted();
    Enter("Two", "releasesUlfOnComplete: true")->UpdateLevelCompleted();
    // Replays "One" after "Two". The last completed level must stay "Two", which shows that a
    // repeat is not recorded; the three special kinds of level that follow must not replace it
    // either.
    Enter("One", "")->UpdateLevelCompleted();
    for (const char* flag : {"isTutorial", "isShopLevel", "isRandomEncounter"}) {
        Enter(flag, std::string(flag) + ": true")->UpdateLevelCompleted();
    }
    EXPECT_EQ(Stored(" LastLevelCompleted"), "Two");
    // A set flag reads back as the text "true" and an absent one as an empty string, so the three
    // joined values pass only if all three flags are set.
    EXPECT_EQ(Stored(" One Completed") + Stored(" sidedWithElves") + Stored(" UlfInParty"), "truetruetrue");
    EXPECT_EQ(Stored(" sidedWithDwarves"), "");
}

TEST_F(ProgressTest, AQuestsFinalLevelSteersTheChain) {
    const Ref<ProgressManager> progress = Enter("Final", "isFinalQuestLevel: true");
    // A row holds the quest, the story scene and active quest after OverrideNextLevel, then the
    // level and active quest after UpdateLevelProgress. For C1Q5 the first call stores C2Q1 and
    // the second puts C1Q5 back. The last row depends on the one before it, so the order of rows
    // matters.
    const std::array<std::string, 5> cases[] = {
        {"C1Q1", "StoryQ2", "C1Q2", "C1Q2R1", "C1Q2"},
        {"C1Q5", "StoryQ6", "C2Q1", "TempEnding", "C1Q5"},
        {"other", "StoryQ6", "C1Q5", "TempEnding", "C1Q5"}, // Leaves what the case before wrote.
    };
    for (const auto& [quest, story, nextQuest, level, questOfLevel] : cases) {
        progress->questID = quest;
        progress->OverrideNextLevel();
        EXPECT_EQ(Stored(" Override nextScene"), story);
        EXPECT_EQ(Stored(" ActiveQuestNum"), nextQuest);
        progress->UpdateLevelProgress();
        EXPECT_EQ(Stored(" LevelInProgress"), level);
        EXPECT_EQ(Stored(" ActiveQuestNum"), questOfLevel);
    }
}

TEST_F(ProgressTest, ChaptersAndTheSecondQuickBattleOpenWithProgress) {
    // Columns are the available levels, the chapters still locked and whether the second quick
    // battle is open. The rows sit close to the limits: 8 leaves four chapters locked and 10
    // leaves three, while the quick battle is still shut at 10 and open at 11.
    const std::tuple<int, int, bool> cases[] = {
        {0, 4, false}, {8, 4, false}, {10, 3, false}, {11, 3, true}, {24, 0, true}};
    for (const auto& [available, lockedChapters, isSecondOpen] : cases) {
        EnterCampWith(available);
        const auto isLocked = [](Ref<Label> title) { return title->text == "Mission Locked"; };
        EXPECT_EQ(std::ranges::count_if(FindFirst<CampaignManager>()->questTitles, isLocked), lockedChapters);
        EXPECT_EQ(FindFirst<QuestManager>()->quickBattleQV2->IsInteractable(), isSecondOpen);
    }
}

TEST_F(ProgressTest, ExtraMissionsOpenByNumberAndShowABadgeWhenWon) {
    Prefs().SetFlag(SlotKey(" Extra Mission 2 Completed"), true);
    // Up to 20 the number of open missions equals the available count, but 21 opens all 30
    // expected here rather than one more.
    for (const auto& [available, open] : {std::pair{3, 3}, {20, 20}, {21, 30}}) {
        EnterCampWith(available);
        const Ref<Object> interface = FindObject("Interface");
        interface->FindChild("Extra Missions")->Get<KitWindow>()->OpenUI();
        Step();
        const auto missions = interface->GetAllInTree<ExtraMissionButton>();
        EXPECT_EQ(std::ranges::count_if(missions, [](auto mission) { return !mission->isLocked; }), open);
        // One sprite serves two purposes: it is switched off on an open mission that has not been
        // won, and shows the badge on a won one. Index 1 is mission 2, whose flag was set above.
        EXPECT_FALSE(missions.at(0)->lockSprite->IsEnabled());
        EXPECT_EQ(missions.at(1)->lockSprite->spriteName, "UI_Icon_Cheevos");
        EXPECT_TRUE(SpriteExists(missions.at(1)->lockSprite->spriteName)) << "the badge can be seen";
    }
}

TEST_F(ProgressTest, TheBookFollowsTheLastLevelAndTheSidesTaken) {
    struct Case {
        std::string after;
        std::string flag;
        // Lists the buttons on offer as "label>level", each followed by a space, so the trailing
        // space belongs to the expected text. An empty string means that the book offers no way
        // on.
        std::string ways;
    };
    // After QV-C41A the side taken decides the branch: with no flag the book leads to QV-C42B,
    // with sidedWithDwarves to QV-C42A. QV-C7A is the one row with two ways, and their order
    // counts.
    const Case cases[] = {
        {"", "", "Continue>QV-Story1 "},
        {"QV-C1A", "", "To Battle!>QV-C2A "},
        {"QV-C7A", "", "Back Streets>QV-C8B Main Road>QV-C8A "},
        {"QV-C41A", "", "Continue>QV-C42B "},
        {"QV-C41A", " sidedWithDwarves", "Continue>QV-C42A "},
        {"QV-C43B", "", "Continue>QV-C44B-TEMPLE "},
        {"QV-C44A", " sidedWithElves", "Continue>QV-C45A "},
        {"QV-C45B", "", ""},
        {"Filler 1", "", ""},
    };
    for (const auto& [after, flag, ways] : cases) {
        // New-game defaults come first and the row's own last level and side are laid on top, so
        // these steps must keep their order.
        WriteNewGameDefaults(true);
        Prefs().SetString(SlotKey(" LastLevelCompleted"), after);
        if (!flag.empty()) Prefs().SetFlag(SlotKey(flag), true);
        LoadScene("QV-StoryBook");
        Run(1);
        std::string offered;
        for (const auto& button : FindFirst<StoryBookManager>()->buttons) {
            if (button.loader->object().IsActive())
                offered += button.label->text + ">" + button.loader->levelName + " ";
        }
        EXPECT_EQ(offered, ways) << after;
    }
}

TEST_F(ProgressTest, AMissionEntryDescribesItselfAndAimsTheLoader) {
    // This key is written without SlotKey, so the mission counts as completed whichever slot is
    // active.
    Prefs().SetFlag("Raid Completed", true);
    LoadObjects(R"(
Label $i: {repeat: 5, Label: {}}
Entry:
  LoadSpecifiedLevel: {}
  CombatMissionLoader: {combatMissionName: Raid, combatMissionDesc: By night, levelToLoad: Bonus1, difficulty: Hard,
    levelLoader: ., completedLbl: Label 0, missionNameSmallLbl: Label 1, difficultyLbl: Label 2,
    missionNameBigLbl: Label 3, missionTextLbl: Label 4}
)");
    FindFirst<CombatMissionLoader>()->MissionSelect();
    std::string shown;
    for (const Ref<Label> label : FindAll<Label>()) shown += label->text + "/";
    // The labels are read in the order 0 to 4, so the mission name appears twice, once for the
    // small label and once for the big one.
    EXPECT_EQ(shown, "Completed/Raid/Hard/Raid/By night/");
    EXPECT_EQ(FindFirst<LoadSpecifiedLevel>()->levelName, "Bonus1");
}

TEST_F(ProgressTest, AnUnlockedChapterTabComesToTheFront) {
    LoadObjects("Tab $n: {repeat: 3, Widget: {}, ChapterTab: {chapterTabs: [Tab *], chapterNum: $n}}");
    Prefs().SetString(SlotKey(" C2 Status"), "Unlocked");
    // All three tabs are clicked, but only C2 is unlocked. The middle tab, with chapterNum 1, ends
    // at depth 2, so chapter numbers count from zero while the status keys count from one. If the
    // locked third tab reacted to its click, the last digit would change.
    for (const Ref<ChapterTab> tab : FindAll<ChapterTab>()) tab->OnChapterTabClick();
    std::string depths;
    for (const Ref<Widget> tab : FindAll<Widget>()) depths += std::to_string(tab->depth);
    EXPECT_EQ(depths, "121");
}

TEST_F(ProgressTest, TheFinalLevelSwapsItsMarker) {
    LoadObjects("ProgressManager: {ProgressManager: {isFinalQuestLevel: true}}\n"
                "Next: {HideOnLastLevel: {objToActivate: Finish}}\nFinish: {active: false}");
    // No method is called after the load, so the swap has to happen as the objects start.
    EXPECT_TRUE(!FindObject("Next") && FindObject("Finish"));
}

TEST_F(ProgressTest, StoryPagesTurnBothWaysAndTheLastLeadsOn) {
    LoadScene("QV-Story2");
    StoryTextManager& story = *FindFirst<StoryTextManager>();
    // Going back on the first page must do nothing; otherwise the next click would not land on
    // page 1.
    story.OnPrevStoryButton();
    story.OnNextStoryButton();
    EXPECT_TRUE(!story.storyTexts[0]->IsActive() && story.storyTexts[1]->IsActive());
    story.OnPrevStoryButton();
    EXPECT_TRUE(story.storyTexts[0]->IsActive() && !story.storyTexts[1]->IsActive());
    // Starting from page 0, this clicks Count + 1 times. With three pages that is four clicks: two
    // reach the last page and two go beyond it. The index must stop at the last page, and the
    // extra clicks must name the next level.
    for (int page = 0; page <= Count(story.storyTexts); ++page) story.OnNextStoryButton();
    EXPECT_EQ(story.storyIndex, Count(story.storyTexts) - 1);
    EXPECT_EQ(Prefs().GetString("LevelToLoad"), "QV-C3A");
}

TEST_F(ProgressTest, StoryScreensMissingTheirLabelsAndLoadersStillTurnTheirPages) {
    WriteNewGameDefaults(true);
    Prefs().SetString(SlotKey(" LastLevelCompleted"), "QV-C2A");
    LoadObjects(R"(
Way: {active: false, LoadSpecifiedLevel: {}, TweenAlpha: {}}
Book: {StoryBookManager: {book: The Ashen Road, buttons: [{loader: Way, alpha: Way}, {}, {}]}}
Dialog: {StoryDialogManager: {}}
Pages: {StoryTextManager: {}}
)");
    Run(1);
    EXPECT_TRUE(FindObject("Way")->IsActive());
    EXPECT_EQ(FindFirst<LoadSpecifiedLevel>()->levelName, "QV-Story2");
    // These three calls have no expectation of their own; the test only needs them to return with
    // no pages or labels attached.
    FindFirst<StoryDialogManager>()->OnClickNext();
    FindFirst<StoryTextManager>()->OnNextStoryButton();
    FindFirst<StoryTextManager>()->OnPrevStoryButton();

    // The reward screen's leave button, without the question about items or the result panel.
    LoadObjects(R"(
ProgressManager: {ProgressManager: {}}
Inventory: {base: ui/Missions}
Leave: {TweenPosition: {}, ConfirmGameOver: {UIInventoryScreen: Inventory, invenTweenPos: .}}
)");
    const Ref<ConfirmGameOver> leave = FindFirst<ConfirmGameOver>();
    // Opened first, so that the final check cannot pass on a window that was closed all along.
    leave->UIInventoryScreen->OpenUI();
    Run(1);
    leave->OnSelectGameOver();
    Run(1);
    EXPECT_FALSE(leave->UIInventoryScreen->IsOpen());
}

TEST_F(ProgressTest, AnExplanationShowsOnTheFirstVisitAndANewGameBringsBackOnlyTheTemples) {
    const auto visit = [this](bool isTavern) {
        LoadObjects(std::string("Sheet: {}\nGuide: {ControlInstructions: {explanationMenuObj: Sheet, isTavern: ") +
                    (isTavern ? "true" : "false") + "}}");
        // A sheet that cannot be found counts as not shown.
        return FindObject("Sheet") != nullptr;
    };
    WriteNewGameDefaults(true);
    for (const bool isTavern : {true, false}) {
        EXPECT_TRUE(visit(isTavern));
        EXPECT_FALSE(visit(isTavern));
    }
    WriteNewGameDefaults(true);
    // A new game leaves the tavern explanation marked as given but forgets the temple one, so only
    // the latter shows again.
    EXPECT_FALSE(visit(true));
    EXPECT_TRUE(visit(false));
}

TEST_F(ProgressTest, TheCampsWelcomeShowsInANewGameUntilItIsRead) {
    WriteNewGameDefaults(true);
    for (const bool isRead : {false, true}) {
        LoadScene("QV-CampSite");
        EXPECT_EQ(FindFirst<ManageStoryWindow>()->storyWindow->IsActive(), !isRead);
        // This click ends the first pass and is what makes the second pass find the welcome
        // already read.
        FindFirst<ManageStoryWindow>()->OnPlayerClick();
    }
}

TEST_F(ProgressTest, LoreFillsItsLabelsAndSkipsAMissingOne) {
    LoadObjects(R"(
Label $i: {repeat: 2, Label: {}}
Lore:
  IntroTextManager: {introLbl: Label 0, introText: Once}
  FluffManager: {fluffTextLbl: Label 1, fluffText: Upon a time, fluffTitle: Unseen}
)");
    // The fluff has a title but no label for it, so the title must be skipped while the text still
    // reaches Label 1.
    FindFirst<FluffManager>()->OnFluffButton();
    EXPECT_EQ(FindAll<Label>()[0]->text + " " + FindAll<Label>()[1]->text, "Once Upon a time");
}

TEST_F(ProgressTest, TheTutorialOfferAndPromptComeOnceEver) {
    for (const bool isFirstTime : {true, false}) {
        LoadObjects(R"(
Root:
  base: ui/Root
  ChooseToOpenTutorial: {saveMenu: Slots, tutorialMenu: Offer}
  TutorialWindowMgr: {tutorialDialogWindow: Prompt}
  children: {Slots: {base: ui/Leaderboards}, Offer: {base: ui/ConfirmDialog}, Prompt: {base: ui/ConfirmDialog}}
)");
        const Ref<ChooseToOpenTutorial> chooser = FindFirst<ChooseToOpenTutorial>();
        chooser->ChooseWindowToOpen();
        Run(3);
        // On the second pass the chooser opens the save menu instead of the offer. The objects are
        // loaded anew each time, so the memory of the first showing cannot live in them.
        EXPECT_EQ(chooser->tutorialMenu->IsOpen(), isFirstTime);
        EXPECT_EQ(chooser->saveMenu->IsOpen(), !isFirstTime);
        EXPECT_EQ(FindFirst<TutorialWindowMgr>()->tutorialDialogWindow->IsOpen(), isFirstTime);
    }
}

} // namespace
} // namespace sixfold
