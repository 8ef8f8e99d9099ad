/*
 * Checks rules that a level can switch on: objectives, patrols, doors and levers, pick-ups, and
 * units that join the party. A test writes a small level as text, in which each token of the map
 * is one column, so units, exits and items are found again later by column number. The test then
 * moves or kills units and ends turns, which lets the rules judge the result. Much of what it
 * reads is static or hangs on GameControlQN::instance, so a level has to be loaded first.
 */
#include "engine/core/lists.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/equipment_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/lever_manager.h"
#include "game/battle/objective_manager.h"
#include "game/battle/patrol_manager.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "support/battle_fixture.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

class LevelMechanicsTest : public BattleTest {
protected:
    // Flags are cleared before the move because tests walk one unit several times within a turn.
    // It returns once the battle is idle, so whatever the step sets off can be checked on the next
    // line.
    void Walk(Ref<UnitQN> unit, int column) {
        unit->ClearAllFlag();
        unit->Move(At(column, 0), false);
        RunUntilIdle();
    }

    static int Enemies() { return Count(UnitControl::GetAllUnitsOfFaction(kEnemyFactionID)); }

    /// A hero between an exit and a relic; a ward of the party's; and two enemies, of which `t` is the target.
    void StartWithObjective(std::string_view objective) {
        withScreens = true;
        // Doubled braces are literal ones for fmt, so `{{{}}}` puts the argument between one pair
        // of braces. The columns are: w 0, exit 1, hero 2, relic 3, t 6, a 7.
        StartBattle(fmt::format(R"(
            board: {{map: "w E P 1 . . t a"}}
            units: {{w: {{unit: Caravan Master, joins: true}}, t: {{unit: Goblin Raider, set: {{heroName: Snag}}}}, a: Post}}
            pickups: {{1: Relic}}
            stance: Trigger
            objective: {{{}}})",
                                objective));
        for (const int column : {6, 7}) UnitAt(column, 0)->stun = 1;
    }

    /// The battle goes on through one round, and ends with the turn in which `deed` is done.
    void ExpectEnd(GameState result, const std::function<void()>& deed) {
        // The first EndTurn() leads from round 1 to round 2 and must not end the battle, which
        // also proves that what the test did beforehand was not enough. The second judges the
        // deed; a counter still at 2 shows that no third round began.
        EndTurn();
        ASSERT_FALSE(GameControlQN::battleEnded);
        deed();
        EndTurn();
        EXPECT_EQ(GameControlQN::GetGameState(), result);
        EXPECT_EQ(GameControlQN::roundCounter, 2);
    }

    static std::string WinText() { return UIWidgets::instance->objWinLbl->text; }
    static std::string LossText() { return UIWidgets::instance->objLossLbl->text; }
};

TEST_F(LevelMechanicsTest, KillingTheTargetWins) {
    StartWithObjective("win: killSpecificEnemy, target: t");
    EXPECT_EQ(WinText(), "Snag must be destroyed.");
    ExpectEnd(GameState::GameWon, [] { Kill(UnitAt(6, 0)); });
}

TEST_F(LevelMechanicsTest, OnlyTheEscortCountsOnTheExit) {
    StartWithObjective("win: escortToTile, target: w");
    // In round 1 the hero alone stands on the exit, and ExpectEnd() asserts that the battle goes
    // on. The hero then steps back to column 2 to leave the tile free for w.
    Walk(Hero(0), 1);
    ExpectEnd(GameState::GameWon, [&] {
        Walk(Hero(0), 2);
        Walk(UnitAt(0, 0), 1);
    });
}

TEST_F(LevelMechanicsTest, ReachingTheExitWins) {
    StartWithObjective("win: getToTile");
    ExpectEnd(GameState::GameWon, [&] { Walk(Hero(0), 1); });
}

TEST_F(LevelMechanicsTest, HoldingOutWins) {
    StartWithObjective("win: survival, rounds: 2");
    EXPECT_EQ(WinText(), "Survive for 2 turns.");
    ExpectEnd(GameState::GameWon, [] {});
}

TEST_F(LevelMechanicsTest, TakingTheItemWins) {
    StartWithObjective("win: pickUpItem, item: 1");
    EXPECT_EQ(WinText(), "Relic must be collected.");
    ExpectEnd(GameState::GameWon, [&] { Walk(Hero(0), 3); });
}

TEST_F(LevelMechanicsTest, BringingTheItemToTheExitWins) {
    StartWithObjective("win: retrieveItem, item: 1");
    // The exit is visited once without the relic, which must not win. In round 2 the hero fetches
    // it from column 3 and returns to column 1.
    Walk(Hero(0), 1);
    ExpectEnd(GameState::GameWon, [&] {
        Walk(Hero(0), 3);
        Walk(Hero(0), 1);
    });
}

TEST_F(LevelMechanicsTest, AFallenCarrierDropsTheItem) {
    StartWithObjective("win: retrieveItem, item: 1");
    Walk(Hero(0), 3);
    // One step past the pick-up, so that a relic in column 4 can only be the dropped one.
    Walk(Hero(0), 4);
    Kill(Hero(0));
    ASSERT_TRUE(RunUntil([] { return bool(At(4, 0)->collectible); }));
    EXPECT_TRUE(At(4, 0)->collectible->isWinObjective);
    EXPECT_TRUE(At(4, 0)->collectible->object().IsActive());
}

TEST_F(LevelMechanicsTest, TurningTheTargetWinsAndKillingItLoses) {
    StartWithObjective("win: changeUnitFaction, target: t");
    EXPECT_EQ(WinText(), "Snag must be mind controlled.");
    ExpectEnd(GameState::GameWon, [] { UnitControl::ChangeUnitFaction(UnitAt(6, 0), kHeroFactionID); });

    StartWithObjective("win: changeUnitFaction, target: t");
    ExpectEnd(GameState::GameLost, [] { Kill(UnitAt(6, 0)); });
    EXPECT_EQ(LossText(), "FAILED - Target for mind control killed");
}

TEST_F(LevelMechanicsTest, LosingTheEscortOrTheKeyUnitLoses) {
    StartWithObjective("win: escortToTile, target: w, lose: escortKilled");
    ExpectEnd(GameState::GameLost, [] { Kill(UnitAt(0, 0)); });
    EXPECT_EQ(LossText(), "FAILED - Caravan Master must survive the battle.");

    StartWithObjective("lose: keyUnitKilled, keyUnit: w, stunKeyUnit: true");
    EXPECT_TRUE(UnitAt(0, 0)->IsStunned());
    ExpectEnd(GameState::GameLost, [] { Kill(UnitAt(0, 0)); });
}

TEST_F(LevelMechanicsTest, RunningOutOfTimeLosesEvenOnTheExit) {
    StartWithObjective("win: getToTile, lose: winWithinTimeLimit, timeLimit: 2");
    // In round 2 both conditions are met at once, the hero on the exit and the limit of 2 rounds
    // used up, and the loss takes precedence.
    ExpectEnd(GameState::GameLost, [&] { Walk(Hero(0), 1); });
    EXPECT_EQ(LossText(), "FAILED - Finish within 2 turns.");
}

TEST_F(LevelMechanicsTest, PatrolsComeByEntriesOrThroughAGateAndFight) {
    party = {"Post"};
    for (const char* row : {"P . . . . . . . . R R . a", "P . . . . . . . . R R G a"}) {
        StartBattle(fmt::format(R"(
            board: {{map: "{}\n. . . . . . . . . . . . ."}}
            units: {{a: Post}}
            patrol: {{members: [Sparring Partner], chance: 10, count: 1, firstRound: 3}})",
                                row));
        ASSERT_EQ(GameControlQN::instance->patrolManager->newPatrolMethod, !Contains(std::string_view(row), 'G'));
        std::vector<int> enemiesByRound;
        for (int round = 1; round <= 7; ++round) {
            // Enemies are counted before the turn is ended, so entry n - 1 belongs to round n.
            Run(5);
            enemiesByRound.push_back(Enemies());
            EndTurn();
        }
        // `firstRound: 3` leaves the one Post alone for two rounds. The patrol then adds two
        // units, 1 + 2 = 3, and `count: 1` lets no second one follow.
        EXPECT_EQ(enemiesByRound, (std::vector{1, 1, 3, 3, 3, 3, 3}));
        EXPECT_LT(Hero(0)->HP, Hero(0)->GetFullHP());
    }
}

TEST_F(LevelMechanicsTest, OnlyTheTwoHighestDifficultiesBringMorePatrols) {
    // The level sets count and chance to 1. Both become 2 at 0.75 and 3 at 1.0, yet stay 1 at 0.9,
    // so the setting is matched as a value, not as a threshold.
    for (const auto& [difficulty, count] : {std::pair{0.74F, 1}, {0.75F, 2}, {0.9F, 1}, {1.0F, 3}}) {
        options::kDifficulty.Set(difficulty, "Custom");
        LoadLevel(R"(
            board: {map: "P . R a"}
            units: {a: Post}
            patrol: {members: [Post], chance: 1, count: 1})");
        EXPECT_EQ(GameControlQN::instance->patrolManager->maxPatrolsToAppear, count) << difficulty;
        EXPECT_EQ(GameControlQN::instance->patrolManager->chanceOfPatrol, count) << difficulty;
    }
}

TEST_F(LevelMechanicsTest, NoPatrolComesWithoutMembersOrForASideThatIsGone) {
    constexpr std::string_view kLevel = R"(
        board: {map: "P . R a b"}
        units: {a: Post, b: {unit: Post, faction: 3}}
        patrol: {members: [Post], chance: 10, count: 5})";
    StartBattle(kLevel);
    // Chance and count would allow a patrol, so the empty member list is what holds it back.
    // Enemies() stays at 1 because b belongs to faction 3.
    GameControlQN::instance->patrolManager->patrolMembers.clear();
    EndTurn();
    EXPECT_EQ(Enemies(), 1);

    StartBattle(kLevel);
    Kill(UnitAt(3, 0));
    EndTurn();
    EXPECT_EQ(Enemies(), 0);
}

TEST_F(LevelMechanicsTest, ANewcomerIsShownOnlyInAHerosLineOfSight) {
    StartBattle(R"(
        board: {map: "a P T a"}
        units: {a: Post})");
    for (const int column : {0, 3}) {
        // Hidden first, so that a visible unit can only be the work of UpdateUnitVisibility().
        // From column 1 the hero sees column 0, while the T in column 2 stands before column 3.
        UnitAt(column, 0)->SetToInvisible();
        PatrolManager::UpdateUnitVisibility(UnitAt(column, 0));
        EXPECT_EQ(UnitAt(column, 0)->IsVisibleToPlayer(), column == 0);
    }
}

TEST_F(LevelMechanicsTest, AHeroHoldingALeverAtTheStartOfARoundOpensTheDoor) {
    StartBattle(R"(
        board: {map: "Lf P L D a"}
        units: {f: {unit: Post, faction: ally}, a: Post})");
    // Neither the ally placed on the lever in column 0 nor a hero who has stepped off the one in
    // column 2 before the round begins may open the door.
    Walk(Hero(0), 2);
    Walk(Hero(0), 1);
    EndTurn();
    Run(1);
    EXPECT_FALSE(At(3, 0)->walkable);

    Walk(Hero(0), 2);
    EndTurn();
    Run(1);
    EXPECT_TRUE(At(3, 0)->walkable);
    EXPECT_TRUE(At(3, 0)->walkableToSelected) << "the selected hero can go through at once";

    const Ref<LeverManager> lever = GameControlQN::instance->leverManager;
    lever->StartRoutine(lever->CloseDoor());
    Run(1);
    EXPECT_FALSE(At(3, 0)->walkable);

    const Ref<Object> glow = Object::Create("Door Glow");
    Object::Create("Gate")->Add<DoorManager>()->doorParticle = glow;
    Run(0.1F);
    EXPECT_FALSE(glow->IsActiveSelf()) << "a door hides its effect";
}

TEST_F(LevelMechanicsTest, MoneyPickedUpReachesTheGoldAward) {
    withScreens = true;
    partyLevel = 2;
    StartBattle(R"(
        board: {map: "P 1 . a"}
        units: {a: Post}
        pickups: {1: Treasure Chest})");
    // Read before the walk, while the chest is sure to lie on the tile. The gold found may be
    // anything from base to base + 99.
    const int base = At(1, 0)->collectible->moneyAmt * 3;
    const int before = SlotGold();
    Walk(Hero(0), 1);
    const int found = GameControlQN::instance->goldCollectedInPlay;
    EXPECT_TRUE(found >= base && found < base + 100) << found;

    Kill(UnitAt(3, 0));
    Run(5);
    UIWidgets::instance->OnSearchArea();
    EXPECT_EQ(SlotGold(), before + found + GameControlQN::instance->winPointReward);
}

TEST_F(LevelMechanicsTest, ABannerReachesComradesNearbyOnceAndWearsOffOnAll) {
    party = {"Post", "Post", "Post"};
    StartBattle(R"(
        board: {map: "P . P . . P 1 a"}
        units: {a: Post}
        pickups: {1: War Banner})");
    const Ref<CollectibleQN> banner = At(6, 0)->collectible;
    // Measured from column 6, a range of 4 just reaches the hero in column 2 and misses the one in
    // column 0, at distance 6. The enemy in column 7 is near enough but on the other side.
    banner->aoeRange = 4;
    const auto skills = [] {
        return std::vector{Hero(0)->attMelee, Hero(1)->attMelee, Hero(2)->attMelee, UnitAt(7, 0)->attMelee};
    };
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) unit->attMelee = 0;

    Walk(Hero(2), 6);
    EXPECT_EQ(skills(), (std::vector<float>{0, 0.1F, 0.1F, 0}));
    EXPECT_FALSE(banner);
    for (int round = 0; round < 3; ++round) EndTurn();
    EXPECT_EQ(skills(), std::vector<float>(4, 0));
}

TEST_F(LevelMechanicsTest, ReservedPickUpsWaitForAHeroWhileTrapsCatchAnyone) {
    StartBattle(R"(
        board: {map: "P 1 2 3 a"}
        units: {a: Post}
        pickups: {1: Glory Token, 2: Coin Purse, 3: Spike Trap})");
    const auto post = Templates::Find<UnitQN>("Units/Post");
    // This unit is on the heroes' side but not one of the party, so the purse beneath it must
    // stay. The enemy put on the trap sets it off and uses it up.
    UnitControl::InsertUnit(post, At(2, 0), kHeroFactionID, 0);
    const Ref<UnitQN> victim = UnitControl::InsertUnit(post, At(3, 0), kEnemyFactionID, 0);
    EXPECT_LT(victim->HP, 100);
    Walk(Hero(0), 1);
    EXPECT_EQ(GameControlQN::instance->pointGain, 250);
    EXPECT_TRUE(At(2, 0)->collectible);
    EXPECT_FALSE(At(3, 0)->collectible);
}

TEST_F(LevelMechanicsTest, TheCompanionJoinsOnceAndFightsByItself) {
    withScreens = true;
    LoadLevel(R"(
        board: {map: "P . . . . a\n. . . . . ."}
        units: {a: Post})");
    Prefs().SetFlag(SlotKey(" UlfInParty"), true);
    BeginFight();
    ASSERT_EQ(UnitControl::GetAllUnitsOfFaction(kAllyFactionID).size(), 1U);
    for (int round = 0; round < 4; ++round) EndTurn();
    EXPECT_LT(UnitAt(5, 0)->HP, 100);
}

TEST_F(LevelMechanicsTest, TheCompanionAndAPatrolComeInWithTheirActionPointsWhereMovesCostThem) {
    withScreens = true;
    Prefs().SetInt(options::kBattleModeKey, 1);
    LoadLevel(R"(
        board: {map: "P . . . . . . . . R R . a\n. . . . . . . . . . . . ."}
        units: {a: Post}
        patrol: {members: [Sparring Partner], chance: 10, count: 1})");
    Prefs().SetFlag(SlotKey(" UlfInParty"), true);
    BeginFight();
    const UnitList allies = UnitControl::GetAllUnitsOfFaction(kAllyFactionID);
    ASSERT_EQ(allies.size(), 1U);
    EXPECT_EQ(allies[0]->AP, allies[0]->fullAP) << "the companion would stand idle through its first round";

    PatrolManager& patrol = *GameControlQN::instance->patrolManager;
    // The patrol is called in by hand during round one. Going through EndTurn() could refill
    // action points as the new round opens, and so hide a unit that arrived without them.
    patrol.roundOne = false;
    patrol.CheckPatrol();
    Run(1);
    ASSERT_EQ(Enemies(), 3);
    for (const Ref<UnitQN> newcomer : UnitControl::GetAllUnitsOfFaction(kEnemyFactionID)) {
        if (newcomer->spawnedInGame) EXPECT_EQ(newcomer->AP, newcomer->fullAP) << "a patrol arriving mid-battle";
    }
}

TEST_F(LevelMechanicsTest, TheCompanionsArrivalNeitherBlocksTheExitNorTurnsAHeroOnARecruit) {
    withScreens = true;
    LoadLevel(R"(
        board: {map: "E P r . a"}
        units: {r: {unit: Post, joins: true}, a: Post})");
    Prefs().SetFlag(SlotKey(" UlfInParty"), true);
    // Deployment is taken step by step so that the state before the fight can be seen: the recruit
    // in column 2 is still a target for the selected hero. BeginFight() must take that mark back.
    UnitControl::AutoPlaceUnit();
    GameControlQN::UnitPlacementCompleted();
    RunUntilPlayerTurn();
    ASSERT_TRUE(At(2, 0)->attackableToSelected);

    BeginFight();
    EXPECT_FALSE(Hero(0)->attacked);
    EXPECT_FALSE(At(2, 0)->attackableToSelected);
    EXPECT_FALSE(At(0, 0)->unit);
}

TEST_F(LevelMechanicsTest, RecruitsChangeSidesEvenWhenTheBriefingEndsDeployment) {
    withScreens = true;
    LoadLevel(R"(
        board: {map: "P r . a"}
        units: {r: {unit: Post, joins: true}, a: Post})");
    UnitControl::AutoPlaceUnit();
    // Here this call ends deployment in place of UnitPlacementCompleted(), and the recruit has to
    // change sides on this path too.
    GameControlQN::instance->equipMgr->EquipInventoryItems();
    RunUntilPlayerTurn();
    EXPECT_EQ(UnitControl::GetFaction(kHeroFactionID)->allUnitList, (UnitList{Hero(0), UnitAt(1, 0)}));
    EXPECT_TRUE(UnitAt(1, 0)->factionSwitched);
}

} // namespace
} // namespace sixfold
