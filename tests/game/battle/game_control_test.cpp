/*
 * Checks the course of a battle as GameControlQN runs it: options read at load, touch orders, the
 * moment and the side of victory, saving, speed, the level check and the ways out. Most tests
 * build a level from text, bring about a situation with Kill or a move, and then end the turn and
 * read the game state and round counter. Ending a turn through EndTurn plays on to the next stop,
 * whereas OnEndTurn followed by a short run leaves the test inside the computer's turn. Results
 * that outlast a battle are read from the two preference stores.
 */
#include "engine/animation/clip_animation.h"
#include "engine/core/clock.h"
#include "engine/data/content_check.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle/lever_manager.h"
#include "game/battle/speed_up_time_frame.h"
#include "game/battle/standstill.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "support/battle_fixture.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

class GameControlTest : public BattleTest {
protected:
    static constexpr std::string_view kDuel = R"(
        board: {map: "P P . . . a"}
        units: {a: Post})";

    // Puts all fingers on the same point, lets two steps pass, lifts them, and waits until
    // whatever the touch set off is over.
    void Touch(Ref<Tile> tile, int fingers = 1) {
        const Vec3 point = Camera::Main()->WorldToScreenPoint(tile->pos);
        for (const auto change : {FingerEvent::Change::Down, FingerEvent::Change::Up}) {
            for (int finger = 0; finger < fingers; ++finger)
                Input::Post(FingerEvent{change, finger, {point.x, point.y}});
            Step(2);
        }
        RunUntilIdle();
    }
};

TEST_F(GameControlTest, TheOptionsChooseTheActionPointRulesAndHowOftenEnemiesCast) {
    // The threshold lies at 0.75: 0.7499 still gives a cast frequency of 1. The options are set
    // before each load because the level takes them over as it loads.
    options::kDifficulty.Set(0.7499F, "Custom");
    LoadLevel(kDuel);
    EXPECT_EQ(GameControlQN::instance->AICastFrequency, 1);
    EXPECT_EQ(GameControlQN::AttackAPCostRule(), AttackAPCostRule::None);

    options::kDifficulty.Set(0.75F, "Hard");
    Prefs().SetInt(options::kBattleModeKey, 1);
    LoadLevel(kDuel);
    EXPECT_EQ(GameControlQN::instance->AICastFrequency, 2);
    EXPECT_EQ(GameControlQN::MovementAPCostRule(), MovementAPCostRule::PerTile);
    EXPECT_TRUE(GameControlQN::FullAPOnNewRound());
}

TEST_F(GameControlTest, AHeroAnswersTheFirstTouchAndATileTheSecond) {
    StartBattle(kDuel);
    // The loop leaves hero 1 selected, and the tile touches below are orders to that hero.
    for (const int hero : {0, 1}) {
        Touch(At(hero, 0));
        EXPECT_EQ(UnitControl::selectedUnit, Hero(hero));
    }
    // The first touch on a tile only previews the move. Touching column 3 after column 2 is again
    // a first touch, and two fingers confirm nothing. The preview of column 3 outlives the pinch,
    // so one more single touch carries it out.
    Touch(At(2, 0));
    Touch(At(3, 0));
    Touch(At(3, 0), 2);
    EXPECT_EQ(Hero(1)->occupiedTile, At(1, 0)) << "two previews and a pinch";
    Touch(At(3, 0));
    EXPECT_EQ(Hero(1)->occupiedTile, At(3, 0));
}

TEST_F(GameControlTest, TheFirstResultIsFinalAndPaysOnce) {
    StartBattle(kDuel);
    const int before = GlobalStatsQN::GetPlayerPoint();
    // Worked out while the foe is still alive: the reward for the kill plus the one for winning.
    const int earned = UnitAt(5, 0)->pointReward + GameControlQN::instance->winPointReward;
    int results = 0;
    GameControlQN::onBattleEndE.Subscribe(GameControlQN::instance, [&](int /*winner*/) { ++results; });

    Kill(UnitAt(5, 0));
    // From here on everything comes after the victory: a second report of it, the death of both
    // heroes, and an ended turn. None may change the state, raise the event again or pay twice.
    GameControlQN::BattleEnded(kHeroFactionID);
    Kill(Hero(0));
    Kill(Hero(1));
    GameControlQN::OnEndTurn();
    Run(5);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameWon);
    EXPECT_EQ(GlobalStatsQN::GetPlayerPoint(), before + earned);
}

TEST_F(GameControlTest, WithAnAllyOnTheFieldTheEndOfTheTurnDecides) {
    constexpr std::string_view kLevel = R"(
        board: {map: "P . f . a"}
        units: {f: {unit: Post, faction: ally}, a: Post})";
    StartBattle(kLevel);
    Kill(UnitAt(4, 0));
    // Without an ally the last foe's death ends the battle at once, as in the test above; here it
    // stays open until the turn ends.
    EXPECT_FALSE(GameControlQN::battleEnded);
    EndTurn();
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameWon);

    StartBattle(kLevel);
    // The order matters: the heroes are gone before the last foe falls. The loss stands without
    // any turn being ended.
    Kill(Hero(0));
    Kill(UnitAt(4, 0));
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameLost) << "the ally's victory is not the player's";
}

// Two that can never come to blows: the heroes' fall must still bring the battle to an end, in every turn mode, once
// the fight has stood still for its rounds, and not before.
TEST_F(GameControlTest, WithTheHeroesGoneAFightThatStandsStillIsLost) {
    for (const char* mode : {"FactionAllUnitPerTurn", "FactionSingleUnitPerTurnSingle", "FactionSingleUnitPerTurnAll",
                             "SingleUnitPerTurn", "SingleUnitRealTime", "SingleUnitRealTimeNoRound"}) {
        StartBattle(fmt::format(R"(
            board: {{map: "P . f . . . a"}}
            units: {{f: {{unit: Post, faction: ally}}, a: Post}}
            rules: {{turnMode: {}}})",
                                mode));
        const int fell = GameControlQN::roundCounter;
        Kill(Hero(0));
        // Nobody is left for the player to order, so this one call runs through all the quiet
        // rounds.
        EndTurn();
        EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameLost) << mode;
        // Exactly the limit, not just at least: the battle ends in the round in which the count is
        // reached. The counter may be one higher than the fall plus the limit, as the modes differ
        // in when a round closes.
        EXPECT_EQ(GameControlQN::instance->standstill.QuietRounds(), Standstill::kQuietRoundsToLose) << mode;
        EXPECT_LE(GameControlQN::roundCounter, fell + Standstill::kQuietRoundsToLose + 1) << mode;
        // The ally is alive at the end, so the loss came from the standstill and not from its
        // death.
        EXPECT_FALSE(UnitAt(2, 0)->IsDestroyed()) << mode;
    }
}

// The objective is looked at before the standstill, at the very end of the turn in which it is met.
TEST_F(GameControlTest, AnAllyThatHoldsOutWinsASurvivalBattleForTheFallenHeroes) {
    for (const int rounds : {4, 5, 6, 9}) {
        StartBattle(fmt::format(R"(
            board: {{map: "P . f . . . a"}}
            units: {{f: {{unit: Post, faction: ally}}, a: Post}}
            objective: {{win: survival, rounds: {}}})",
                                rounds));
        Kill(Hero(0));
        EndTurn();
        EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameWon) << rounds;
        // The counter must stand at the objective's own number, so the victory comes neither a
        // round early nor a round late.
        EXPECT_EQ(GameControlQN::roundCounter, rounds) << rounds;
    }
}

// The recruit is the player's to order. Walled in, it cannot win the battle without the heroes; on its way to the
// last foe it keeps the battle going for as long as it comes nearer, and the player is warned a round before the end.
TEST_F(GameControlTest, ARecruitKeepsTheBattleGoingOnlyWhileItComesNearer) {
    withScreens = true;
    StartBattle(R"(
        board: {map: "P . T r T . a"}
        units: {r: {unit: Post, joins: true}, a: Post})");
    ASSERT_EQ(UnitAt(3, 0)->factionID, kHeroFactionID);
    // The loop below stops ten rounds after this one, or at the first failure, so a battle that
    // never ends fails the test instead of hanging it.
    const int fell = GameControlQN::roundCounter;
    Kill(Hero(0));
    while (!GameControlQN::battleEnded && GameControlQN::roundCounter <= fell + 10 && !HasFailure()) EndTurn();
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameLost);
    // Between its two walls the recruit gets no nearer to the foe, so every round since the hero's
    // fall counts as quiet.
    EXPECT_EQ(GameControlQN::roundCounter, fell + Standstill::kQuietRoundsToLose);
    EXPECT_FALSE(UnitAt(3, 0)->IsDestroyed());

    // Two tiles a round towards the last foe, 27 tiles away, which has 1 life left: the recruit gets there and
    // strikes, or stands beside it.
    for (const bool strikes : {true, false}) {
        SCOPED_TRACE(strikes ? "strikes" : "stands");
        StartBattle(R"(
            board: {map: "P r . . . . . . . . . . . . . . . . . . . . . . . . . . a"}
            units: {r: {unit: Town Guard, joins: true}, a: Post})");
        std::vector<std::string> warnings;
        UIWidgets::onLogMessageE.Subscribe(GameControlQN::instance, [&](const std::string& line) {
            // The log carries other lines as well; only the one that announces the loss is kept.
            if (line.find("battle is lost") != std::string::npos) warnings.push_back(line);
        });
        const Ref<UnitQN> recruit = UnitAt(1, 0);
        const Ref<UnitQN> foe = UnitAt(28, 0);
        foe->HP = 1;
        Kill(Hero(0));
        // Columns 3, 5 and so on to 27 make thirteen moves, each followed by an ended turn. The
        // last one puts the recruit next to the foe at column 28.
        for (int column = 3; column <= 27 && !GameControlQN::battleEnded; column += 2) {
            ASSERT_TRUE(recruit->Move(At(column, 0), false)) << column;
            RunUntilIdle();
            EndTurn();
        }
        ASSERT_FALSE(GameControlQN::battleEnded) << "lost on the way, in round " << GameControlQN::roundCounter;
        // Thirteen rounds without a blow brought no warning, because each of them shortened the
        // distance.
        EXPECT_TRUE(warnings.empty());
        if (strikes) {
            // The blow is made certain to land; against 1 HP it then decides the battle, whatever
            // the hit chance would have been.
            recruit->autoHitWithMeleeAttacks = true;
            ASSERT_TRUE(recruit->Attack(foe));
            RunUntilIdle();
            EndTurn();
            EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameWon);
            EXPECT_TRUE(GameControlQN::instance->lossWords.empty());
            continue;
        }
        // From here the recruit cannot come nearer, so the quiet rounds begin to count and must
        // end in a loss.
        const int arrived = GameControlQN::roundCounter;
        while (!GameControlQN::battleEnded && GameControlQN::roundCounter <= arrived + 10 && !HasFailure()) EndTurn();
        EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameLost);
        // One warning in all, not one for each quiet round.
        EXPECT_EQ(warnings.size(), 1);
        EXPECT_EQ(GameControlQN::instance->lossWords.empty(), false) << "the result says why";
    }
}

TEST_F(GameControlTest, OnlyAComputerTurnOfARunningBattleIsSaved) {
    withScreens = true;
    const std::string level = LoadLevel(kDuel);
    BeginFight();
    GameControlQN::OnEndTurn();
    // Half a second into the computer's turn nothing is saved yet; the mark appears once the turn
    // is over.
    Run(0.5F);
    EXPECT_FALSE(IsBattleInProgress());
    RunUntilPlayerTurn();
    EXPECT_TRUE(IsBattleInProgress());
    // The level is noted in both stores, and the two must agree, since one holds the mark and the
    // other the snapshot.
    EXPECT_EQ(Prefs().GetString(SlotKey(" Battle Level in Progress")), level);
    EXPECT_EQ(FilePrefs().GetString(SlotKey(" Snapshot Scene")), level) << "the mark comes with its snapshot";

    GameControlQN::OnEndTurn();
    Run(0.5F);
    // A copy of the whole file store, taken in the middle of the second computer turn, to compare
    // with after the victory.
    const PrefStore::Values snapshot = FilePrefs().All();
    Kill(UnitAt(5, 0));
    Run(10);
    EXPECT_FALSE(IsBattleInProgress());
    EXPECT_TRUE(FilePrefs().All() == snapshot) << "a finished battle is not saved again";

    // Lost as the computer's turn ends.
    LoadLevel(R"(
        board: {map: "P P w . . a"}
        units: {a: Post, w: {unit: Caravan Master, joins: true}}
        objective: {lose: keyUnitKilled, keyUnit: w})");
    BeginFight();
    EndTurn();
    ASSERT_TRUE(IsBattleInProgress());
    // This is the save made at the end of the first computer turn. Losing the key unit during the
    // second must leave it untouched.
    const PrefStore::Values roundOne = FilePrefs().All();
    GameControlQN::OnEndTurn();
    Run(0.5F);
    Kill(UnitAt(2, 0));
    RunUntilPlayerTurn();
    ASSERT_EQ(GameControlQN::GetGameState(), GameState::GameLost);
    EXPECT_TRUE(FilePrefs().All() == roundOne) << "a battle lost as a computer turn ends is not saved";
}

TEST_F(GameControlTest, ABattleOutsideTheCampaignLeavesTheSlotAlone) {
    const std::string level = LoadLevel(R"(
        board: {map: "P . a"}
        units: {a: Sparring Partner})");
    // Makes the slot look like a campaign with a battle under way, so that there is something a
    // battle from outside could overwrite.
    MarkBattleInProgress();
    Prefs().SetFlag(SlotKey(" UlfInParty"), true);
    // Keeps only the entries whose key begins with "Slot "; other preferences may change during
    // the battle.
    const auto slot = [] {
        PrefStore::Values values = Prefs().All();
        std::erase_if(values, [](const auto& entry) { return !entry.first.starts_with("Slot "); });
        return values;
    };
    const PrefStore::Values before = slot();

    LoadScene(level);
    BeginFight();
    // Full HP shows that nothing was carried over from the marked battle.
    EXPECT_EQ(Hero(0)->HP, Hero(0)->GetFullHP());
    EndTurn();
    Kill(UnitControl::GetAllHostile(kHeroFactionID).at(0));
    Run(5);
    EXPECT_EQ(slot(), before);
    EXPECT_TRUE(FilePrefs().All().empty());
}

TEST_F(GameControlTest, TheSpeedButtonStepsThroughItsStagesAndEachRoundOpensAtNormalSpeed) {
    withScreens = true;
    StartBattle(kDuel);
    const Ref<SpeedUpTimeFrame> speed = UIWidgets::instance->speedManager;
    // With a multiplier of 2 the stages are 1, 2 and 4. The four presses go once round and stop at
    // 2, the stage that the later checks expect to be remembered.
    speed->speedMutiplier = 2;
    for (const float expected : {2.0F, 4.0F, 1.0F, 2.0F}) {
        speed->OnButtonPress();
        EXPECT_EQ(Clock::TimeScale(), expected);
    }
    EndTurn();
    // The player's round opens at 1, but the stage is kept and comes back when the computer moves.
    EXPECT_EQ(Clock::TimeScale(), 1);
    GameControlQN::OnEndTurn();
    Run(0.3F);
    EXPECT_EQ(Clock::TimeScale(), 2) << "remembered for the enemy's turn";

    speed->OnToggleFastPress();
    EXPECT_EQ(Clock::TimeScale(), 4);
    EXPECT_TRUE(GameControlQN::TogglePause());
    EXPECT_FALSE(GameControlQN::TogglePause());
    // Leaving the pause goes to normal speed, not back to the 4 from before it.
    EXPECT_EQ(Clock::TimeScale(), 1);

    // The stages above are all that the button reaches; 7 stands for a stored value from outside
    // that range.
    Prefs().SetInt("Current Speed Stage", 7);
    speed->SetSpeedFromMemory();
    speed->OnToggleFastPress();
    EXPECT_EQ(Clock::TimeScale(), 1) << "a stage that no button makes leaves the battle at the speed it runs at";
}

TEST_F(GameControlTest, TheAnimationCleanupEmptiesEveryClipPlayer) {
    LoadLevel(R"(board: {map: "P L D ."})");
    const Ref<ClipAnimation> door = GameControlQN::instance->leverManager->doorAnimation;
    // Asserted first, so that the clip's absence afterwards is the work of the cleanup.
    ASSERT_TRUE(door->HasClip("open"));
    GameControlQN::DoManualAnimationCleanup();
    EXPECT_FALSE(door->HasClip("open"));
}

TEST_F(GameControlTest, TheCheckRefusesALevelThatCannotBePlayedOrLeft) {
    withScreens = true;
    Problems problems;
    // One level with several mistakes at once: no scene to go on or back to, five hero tiles,
    // temporary data as load mode, and a survival goal counted in rounds under a turn mode without
    // any.
    problems.scene = LoadLevel(R"(
        board: {map: "P P P P P . a"}
        units: {a: Post}
        objective: {win: survival, rounds: 3}
        rules: {nextScene: "", mainMenu: "", loadMode: UseTemporaryData, turnMode: SingleUnitRealTimeNoRound})");
    GameControlQN::instance->Check(problems);
    const std::string found = fmt::to_string(fmt::join(problems.lines, "\n"));
    for (const char* word : {"nextScene", "mainMenu", "six tiles", "UsePersistantData", "need rounds"}) {
        EXPECT_NE(found.find(word), std::string::npos) << word;
    }

    // Parts that are switched off must be reported like absent ones. The earlier lines are
    // cleared, so each name found below comes from the second check.
    for (const char* part : {"PatrolManager", "ProgressManager", "FactionSwitcher"}) FindObject(part)->SetActive(false);
    FindObjectWithTag("XPManager")->SetActive(false);
    problems.lines.clear();
    GameControlQN::instance->Check(problems);
    const std::string missing = fmt::to_string(fmt::join(problems.lines, "\n"));
    for (const char* word : {"PatrolManager", "ProgressManager", "FactionSwitcher", "XPManager"}) {
        EXPECT_NE(missing.find(word), std::string::npos) << word;
    }
}

// One way out of a level: the progress settings, the function that leaves, and what must be
// recorded. The flag comes last and has a default, so rows that complete no extra mission leave it
// out.
struct ExitCase {
    const char* progress;
    void (*exit)();
    const char* target;
    /// Afterwards; they begin as "StoryQ1" and 3.
    const char* levelInProgress;
    int levelsAvailable;
    bool extraMissionDone = false;
};

class ExitTest : public BattleTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, RecordsProgressAndLeavesAtNormalSpeed) {
    withScreens = true;
    // Empty scenes, there only so that both names lead somewhere.
    AddContent("scene Onward: {}\nscene Home: {}");
    LoadLevel(fmt::format(R"(
        board: {{map: "P . ."}}
        rules: {{nextScene: Onward, mainMenu: Home}}
        progress: {{{}}})",
                          GetParam().progress));
    Prefs().SetInt(SlotKey(" CampaignLevelsAvailable"), 3);
    // Pausing takes the time scale away from 1, so the check after the exit proves that leaving
    // restores it.
    GameControlQN::TogglePause();

    GetParam().exit();
    EXPECT_TRUE(IsLeavingScene());
    EXPECT_EQ(Clock::TimeScale(), 1);
    EXPECT_EQ(Prefs().GetString("LevelToLoad"), GetParam().target);
    EXPECT_EQ(Prefs().GetString(SlotKey(" LevelInProgress")), GetParam().levelInProgress);
    EXPECT_EQ(Prefs().GetInt(SlotKey(" CampaignLevelsAvailable")), GetParam().levelsAvailable);
    EXPECT_EQ(Prefs().GetFlag(SlotKey(" Extra Mission 4 Completed")), GetParam().extraMissionDone);
}

constexpr auto kToCamp = &GameControlQN::UpdateCompletionAndReturnToCamp;

// Quest 3 raises the available levels from 3 to 4, while quest 1 leaves them at 3, so replaying an
// early quest takes nothing away. A final quest level leads onward even on the way to camp. A
// random encounter completes extra mission 4 and keeps the level in progress, and the main menu
// records nothing, even for quest 3.
INSTANTIATE_TEST_SUITE_P(
    Exits, ExitTest,
    testing::Values(ExitCase{"isQV: true, questNumQV: 3", &GameControlQN::LoadNextScene, "Onward", "Onward", 4},
                    ExitCase{"isQV: true, questNumQV: 1", kToCamp, "Home", "Onward", 3},
                    ExitCase{"isFinalQuestLevel: true, questID: C1Q1", kToCamp, "Onward", "Onward", 3},
                    ExitCase{"isRandomEncounter: true, bonusNum: 4", kToCamp, "Home", "StoryQ1", 3, true},
                    ExitCase{"isQV: true, questNumQV: 3", &GameControlQN::LoadMainMenu, "Home", "StoryQ1", 3}));

} // namespace
} // namespace sixfold
