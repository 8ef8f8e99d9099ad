/*
 * Drives the ways from one scene to the next: menu and quest buttons, the loading scene, the
 * splash and the screen that waits for the expansion file. A button stores the name of its target
 * in the preferences, and the loading scene reads LevelToLoad from there and goes on to that
 * scene, or to the main menu if the name is no good. Training battles, quests and story overrides
 * are kept under keys of the active slot, so a test picks its slot and quest before it clicks. The
 * expansion file tests stand one temporary folder in for the phone and another for the store.
 */
#include "build_info.h"
#include "engine/core/clock.h"
#include "engine/platform/device.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/campaign/expansion_file_screen.h"
#include "game/campaign/load_specified_level.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/scene_loaders.h"
#include "game/campaign/slot_keys.h"
#include "playtest/player.h"
#include "support/engine_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>

namespace sixfold {
namespace {

using testing::HasSubstr;

class SceneFlowTest : public EngineTest {
protected:
    // Lets the game run until the scene is active and gives up after 10, returning false. A test
    // that expects false therefore plays through the whole limit.
    bool Reaches(std::string_view scene) {
        return RunUntil([scene] { return Scenes::ActiveName() == scene; }, 10);
    }
    /// Clicks a bonus button twice, as an impatient player does, and gives the battle that was drawn.
    std::string DrawBonus(const std::string& flags = "") {
        // The flags are spliced in behind a comma inside the component's braces, so
        // "isQVQuickBattle1: true" simply becomes one more field.
        LoadObjects("Fade: {active: false}\nButton: {LoadSpecifiedLevel: {isLoadToBonus: true, fadeOutScreen: Fade, " +
                    flags + "}}");
        FindFirst<LoadSpecifiedLevel>()->OnClick();
        // The second click must not draw again. If it did, one visit would use up two training
        // battles and the sequence BonusA, BonusB, BonusC expected below would have gaps.
        FindFirst<LoadSpecifiedLevel>()->OnClick();
        return Prefs().GetString("BonusLevelToLoad");
    }
};

TEST_F(SceneFlowTest, TheFirstChangeWinsAndItsFadeEndsEvenWhilePaused) {
    AddContent("scene Here: {}\nscene There: {}");
    LoadObjects("Fade: {active: false}");
    const Ref<Object> fade = SceneRoots().front();
    Clock::SetTimeScale(0);
    ChangeScene({"Here", fade});
    ChangeScene({"There"});
    // Game time stands still, yet the fade has to run. At 1.9 the old scene is still there with
    // its fade switched on, and then the loading scene and "Here" must follow in that order, with
    // "There" dropped.
    Run(1.9F);
    EXPECT_TRUE(fade->IsActive());
    EXPECT_TRUE(Reaches("Loading Scene"));
    EXPECT_TRUE(Reaches("Here"));
    EXPECT_FALSE(IsLeavingScene());
}

TEST_F(SceneFlowTest, AStoredNameThatIsNoSceneIsToldAndLeadsToTheMenu) {
    // "Loading Scene" does exist, but as a target it would lead the loader back to itself, so it
    // is refused like an unknown name.
    for (const char* stored : {"Nowhere", "", "Loading Scene"}) {
        Prefs().SetString("LevelToLoad", stored);
        LoadScene("Loading Scene");
        EXPECT_THAT(FindFirst<LevelLoaderAsynch>()->messageLbl->text, HasSubstr("cannot be found"));
        EXPECT_TRUE(Reaches("Main Menu"));
        // Falling back to the menu leaves the stored name as it was.
        EXPECT_EQ(Prefs().GetString("LevelToLoad"), stored);
    }
}

TEST_F(SceneFlowTest, TrainingBattlesComeFirstOnePerVisit) {
    for (const char* expected : {"BonusA", "BonusB", "BonusC", "BonusD"}) EXPECT_EQ(DrawBonus(), expected);
    // With the four lettered battles used up, the fifth draw comes from the numbered ones, here 1
    // to 7.
    EXPECT_THAT(DrawBonus(), testing::MatchesRegex("Bonus[1-7]"));

    // The marks of played battles are kept per slot. The quest is set as well because a slot
    // without one starts at QV-BonusB, as the next test shows.
    SetActiveSlot(1);
    Prefs().SetString(SlotKey(" ActiveQuestNum"), "C1");
    for (const char* expected : {"QV-BonusA", "QV-BonusB", "QV-BonusC"}) {
        EXPECT_EQ(DrawBonus("isQVQuickBattle1: true"), expected);
    }
}

// A slot of the first quest plays its first training battle through either campaign's button, so the quick battle
// goes on to the second.
TEST_F(SceneFlowTest, AQuickBattleOfTheFirstQuestAlsoUsesUpAFirstCampaignTrainingBattle) {
    SetActiveSlot(2);
    EXPECT_EQ(DrawBonus("isQVQuickBattle1: true"), "QV-BonusB");
    for (const char letter : std::string_view("AB")) {
        EXPECT_TRUE(Prefs().GetFlag(SlotKey(fmt::format("Training Level {} Played", letter)))) << letter;
    }
    EXPECT_FALSE(Prefs().GetFlag(SlotKey("Training Level C Played")));
    // The single quick battle above marked both A and B as played, so the plain button goes on
    // with C.
    EXPECT_EQ(DrawBonus(), "BonusC");
}

TEST_F(SceneFlowTest, BonusDrawsCoverTheirQuestsRange) {
    // The fields are the quest, the extra flags, and the lowest and highest number that may be
    // drawn.
    const std::tuple<const char*, const char*, int, int> cases[] = {
        {"C1Q3", "", 5, 27}, {"C2Q1", "", 20, 51}, {"C1", "isQVQuickBattle2: true", 16, 30}};
    for (const auto& [quest, flags, lowest, highest] : cases) {
        Prefs().SetString(SlotKey(" ActiveQuestNum"), quest);
        std::set<int> numbers;
        // The widest range, 20 to 51, has 32 numbers. If they are equally likely, 250 draws miss a
        // given end with a chance of (31/32)^250, about 1 in 2800.
        for (int i = 0; i < 250; ++i) {
            const std::string scene = DrawBonus(flags);
            // Works with or without a prefix: in "QV-Bonus16" the word is found at 3 and the
            // number starts at 8. A lettered training battle would make std::stoi throw, so the
            // cases must be ones that offer none.
            numbers.insert(std::stoi(scene.substr(scene.find("Bonus") + 5)));
        }
        EXPECT_EQ(*numbers.begin(), lowest);
        EXPECT_EQ(*numbers.rbegin(), highest);
    }
}

TEST_F(SceneFlowTest, ALoaderCanLeaveByItselfOrStoreTheDifficultyAndWait) {
    LoadObjects("Logo: {LoadSpecifiedLevel: {autoLoad: true, timeToWait: 2, levelName: Main Menu}}");
    // The wait is 2, so at 1.5 no change may even be pending.
    Run(1.5F);
    EXPECT_FALSE(Scenes::IsChangePending());
    EXPECT_TRUE(Reaches("Main Menu"));

    LoadObjects(R"(
Difficulty: {base: ui/Slider, with: {value: 0.75}}
Name: {Label: {text: Hard}}
Button:
  LoadSpecifiedLevel:
    {isNewGameLoad: true, levelName: SaveMenu, isLoadFromCampaign: true, diffSlider: Difficulty, diffSliderLabel: Name}
)");
    FindFirst<LoadSpecifiedLevel>()->OnClick();
    EXPECT_EQ(Prefs().GetFloat("DifficultyValue"), 0.75F);
    EXPECT_EQ(Prefs().GetString("DifficultyText"), "Hard");
    Run(2.5F);
    EXPECT_TRUE(FindObject("Button")) << "a new game waits even without a fade screen";
    EXPECT_TRUE(Reaches("SaveMenu"));
}

TEST_F(SceneFlowTest, TheQuestButtonUsesUpAPendingStoryScene) {
    Prefs().SetString(SlotKey(" LevelInProgress"), "C1Q2R1");
    Prefs().SetString(SlotKey(" Override nextScene"), "StoryQ2");
    // The override beats the level in progress, replaces it and is emptied by the same click. Left
    // in place, it would send the next click to the story again.
    Object::Create("Button")->Add<LoadQuestButton>()->OnQuestClicked();
    EXPECT_EQ(Prefs().GetString("LevelToLoad"), "StoryQ2");
    EXPECT_EQ(Prefs().GetString(SlotKey(" LevelInProgress")), "StoryQ2");
    EXPECT_EQ(Prefs().GetString(SlotKey(" Override nextScene")), "");
}

TEST_F(SceneFlowTest, TheResumeButtonNeedsAQuestInProgress) {
    AddContent("scene Unfinished: {}");
    // The dot points instructionLabel at the button's own object, so the refusal replaces "Go on"
    // and a later successful click has to put it back.
    LoadObjects("Resume: {Label: {text: Go on}, ResumeLastLevel: {instructionLabel: .}}");
    const Ref<ResumeLastLevel> button = FindFirst<ResumeLastLevel>();
    // A stored level name is not enough. The first click is refused because the slot's quest flag
    // is not set yet.
    Prefs().SetString(SlotKey(" LevelInProgress"), "Unfinished");
    button->OnPlayerClick();
    EXPECT_THAT(button->instructionLabel->text, HasSubstr("No saved level to resume."));
    Prefs().SetFlag(SlotKey(" Quest In Progress"), true);
    button->OnPlayerClick();
    EXPECT_EQ(button->instructionLabel->text, "Go on");
    EXPECT_TRUE(Reaches("Unfinished"));
}

TEST(SplashTest, AnyKeyClickOrTouchLeavesTheSplashAndTheTimeDoesToo) {
    Player player{{.contentDir = std::string(kSourceDir) + "/content"}};
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"key", [&] { player.Press(Key::Space); }},
        {"click",
         [&] {
             player.Click({30, 30}, MouseButton::Right);
         }},
        {"touch",
         [&] {
             player.Tap({600, 300});
         }},
        {"time", [] {}},
    };
    for (const auto& [way, act] : ways) {
        player.LoadScene("QV-AAA");
        // Gives the splash a few frames to start before the input arrives.
        player.Step(3);
        act();
        // Left alone, the splash lasts a glance: the player is not kept from the menu.
        EXPECT_TRUE(player.WaitUntil([] { return Scenes::ActiveName() == "Main Menu"; }, 1.2F)) << way;
    }
    // One player serves all four ways, so this single check covers the faults of the whole loop.
    EXPECT_EQ(player.Faults(), 0);
}

class ExpansionFileTest : public SceneFlowTest {
protected:
    ExpansionFileTest() {
        // The members phone and store are already built when the constructor's body runs, so their
        // paths can be handed over here.
        Device::Current().platform = Platform::Android;
        ExpansionFiles::Current() = {phone.Path(), store.Path()};
    }
    // The device is shared by the whole program. Left on Android, it would change how later tests
    // behave.
    ~ExpansionFileTest() override { Device::Current() = {}; }

    static void Put(const TempFolder& folder, const char* bytes) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the caller goes on.
        std::ofstream(folder.Path() + "/" + ExpansionFiles::kMainFileName) << bytes;
    }
    // The step lets the screen act once before it is looked up. On a desktop that step already
    // leaves the scene, so the desktop test ignores the result.
    Ref<ExpansionFileScreen> Start() {
        LoadScene("Start Screen");
        Step();
        return FindFirst<ExpansionFileScreen>();
    }

    TempFolder phone;
    TempFolder store;
};

TEST_F(ExpansionFileTest, ADesktopGoesStraightOn) {
    Device::Current().platform = Platform::Desktop;
    Start();
    EXPECT_EQ(Scenes::ActiveName(), "QV-AAA");
}

TEST_F(ExpansionFileTest, MissingStorageStopsTheScreen) {
    ExpansionFiles::Current().folder += "/missing";
    EXPECT_EQ(Start()->messageLbl->text, "External storage is not available!");
    EXPECT_FALSE(Reaches("QV-AAA"));
}

TEST_F(ExpansionFileTest, AFileThatIsThereIsOpened) {
    Put(phone, "content");
    // The log gives the path without the storage folder in front, so the expected text does not
    // depend on where the temporary folder lies.
    EXPECT_THAT(Start()->logtxt, HasSubstr("Main = /main.sixfold.pack\n"));
    EXPECT_TRUE(Reaches("QV-AAA"));
}

TEST_F(ExpansionFileTest, AMissingFileIsOfferedAndFetched) {
    Put(store, "content");
    const Ref<ExpansionFileScreen> screen = Start();
    Run(2);
    EXPECT_TRUE(screen->buttonObj->IsActive());
    EXPECT_THAT(screen->messageLbl->text, HasSubstr("600MB+"));
    screen->OnDownloadButtonPress();
    EXPECT_TRUE(Reaches("QV-AAA"));
}

TEST_F(ExpansionFileTest, AFetchThatFailsLeavesTheScreenWaitingForTheFile) {
    const Ref<ExpansionFileScreen> screen = Start();
    // The store holds no file here, so the fetch fails. The button must stay on offer and the log
    // must not claim a download.
    screen->OnDownloadButtonPress();
    Run(2);
    EXPECT_TRUE(screen->buttonObj->IsActive());
    EXPECT_EQ(Scenes::ActiveName(), "Start Screen");
    EXPECT_EQ(screen->logtxt.find("downloading"), std::string::npos);
    // The file now arrives without another press, which shows that the screen still looks for it
    // after the failure.
    Put(phone, "content");
    EXPECT_TRUE(Reaches("QV-AAA"));
}

TEST_F(ExpansionFileTest, ALoaderErrorIsShownOnceAndTheScreenStays) {
    Put(store, "");
    const Ref<ExpansionFileScreen> screen = Start();
    screen->OnDownloadButtonPress(); // Two polls now wait for the one file.
    Run(3);
    EXPECT_THAT(screen->messageLbl->text, HasSubstr("could not be opened"));
    // The first and the last occurrence being the same means that the error was logged no more
    // than once, even with two polls waiting.
    EXPECT_EQ(screen->logtxt.find("wwww error "), screen->logtxt.rfind("wwww error "));
}

} // namespace
} // namespace sixfold
