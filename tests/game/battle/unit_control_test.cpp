/*
 * Checks how units are deployed, inserted, won over and lost, when a faction counts as beaten, and
 * what the player's stored data keeps. The battle tests load a one-row board, with P for a tile to
 * deploy on, call UnitControl's static methods and read the result off tiles, lists and the game
 * state. LoadLevel leaves the deployment to be driven by hand, while StartBattle goes on into the
 * fight. The GlobalStats tests need no board.
 */
#include "engine/core/lists.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle/unit_control.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "support/battle_fixture.h"

namespace sixfold {
namespace {

using UnitControlTest = BattleTest;

std::vector<int> Numbers(const UnitList& heroes) {
    std::vector<int> numbers;
    for (const Ref<UnitQN> hero : heroes) numbers.push_back(hero->unitNum);
    return numbers;
}

TEST_F(UnitControlTest, HeroesKeepTheirNumbersHoweverTheyAreDeployed) {
    LoadLevel(R"(
        board: {map: "P P P . a"}
        units: {a: Post})");
    // Stepping back from the first of three heroes wraps to the last, so numbers 2, 1 and 0 go to
    // x = 0, 1 and 2. The tile at x = 3 is not open for deployment, and the attempt there uses up
    // no hero.
    UnitControl::PrevUnitPlacementID();
    At(0, 0)->PlaceUnit();
    At(1, 0)->PlaceUnit();
    At(3, 0)->PlaceUnit();
    At(2, 0)->PlaceUnit();
    EXPECT_EQ(Numbers({UnitAt(0, 0), UnitAt(1, 0), UnitAt(2, 0)}), (std::vector{2, 1, 0}));
    EXPECT_EQ(UnitControl::GetUnitPlacementID(), -1);
    EXPECT_TRUE(UnitControl::IsAllFactionPlaced());

    // Placing on an occupied tile takes its hero back. Number 2 returns first, then 0 in front of
    // it; the count of 2 below is hero 1 and the enemy.
    At(0, 0)->PlaceUnit();
    At(2, 0)->PlaceUnit();
    EXPECT_EQ(Numbers(UnitControl::GetUnplacedUnit()), (std::vector{0, 2})) << "taken back to the front";
    EXPECT_EQ(UnitControl::GetAllUnitCount(), 2);
    UnitControl::NextUnitPlacementID();
    UnitControl::NextUnitPlacementID();
    EXPECT_EQ(UnitControl::GetUnitPlacementID(), 0);

    Input::Post(KeyEvent{Key::F, true});
    Step(2);
    EXPECT_TRUE(UnitControl::IsFactionAllUnitPlaced());
    EXPECT_EQ(UnitControl::GetAllUnitCount(), 4);
}

TEST_F(UnitControlTest, WithoutDeploymentThePartyIsPlacedAndTheBattleStartsOnce) {
    LoadLevel(R"(
        board: {map: "P P . a"}
        units: {a: Post}
        rules: {enableUnitPlacement: false})");
    RunUntilPlayerTurn();
    EXPECT_TRUE(At(0, 0)->unit && At(1, 0)->unit);

    // The battle is already running, so a second completion must neither start another round nor
    // add the factions again.
    GameControlQN::UnitPlacementCompleted();
    EXPECT_EQ(GameControlQN::roundCounter, 1);
    EXPECT_EQ(UnitControl::instance->allFactionList.size(), 2U);
}

TEST_F(UnitControlTest, TwoPlayersDeployOneAfterTheOther) {
    LoadLevel(R"(
        board: {map: "P . . ."}
        rules: {loadMode: UseCurrentData, playerFactionID: [0, 2], hotseat: true}
        overrides:
          UnitControl:
            UnitControl:
              playerUnits:
                - {factionID: 0, starting: ["template:Units/Post", ~]}
                - {factionID: 2, starting: ["template:Units/Post"]})");
    At(3, 0)->openForPlacement = true;
    At(3, 0)->placementID = 2;
    UnitControl::NextFactionPlacementID();
    EXPECT_EQ(UnitControl::GetPlayerUnitsRemainng(), 2) << "the first has not finished";
    EXPECT_EQ(UnitControl::GetFactionPlacementID(), UnitControl::GetUnitPlacementID());
    UnitControl::AutoPlaceUnit();
    UnitControl::NextFactionPlacementID();
    BeginFight();

    EXPECT_EQ(UnitAt(3, 0)->factionID, 2);
    EXPECT_EQ(GameControlQN::GetCurrentPlayerFactionID(), 0);
    EndTurn();
    EXPECT_EQ(GameControlQN::GetCurrentPlayerFactionID(), 2);
}

TEST_F(UnitControlTest, AFactionIsBeatenOnceHoweverManyOfItsThingsBreakAfterwards) {
    StartBattle(R"(
        board: {map: "P . a c c . b"}
        units: {a: Post, c: Supply Crate, b: {unit: Post, faction: 3}})");
    Kill(UnitAt(2, 0));
    // The crates do not keep faction 1 alive once a is dead. Breaking one afterwards must not
    // lower the count again, from 2 to 1, which would end the battle with faction 3 still
    // standing.
    Kill(UnitAt(3, 0));
    EXPECT_EQ(UnitControl::activeFactionCount, 2);
    EXPECT_FALSE(GameControlQN::battleEnded);

    // A new unit brings the beaten faction back into the fight, so the death of b does not yet
    // decide it.
    const Ref<UnitQN> revived = UnitControl::InsertUnit(Templates::Find<UnitQN>("Units/Post"), At(1, 0), 1, 0);
    Kill(UnitAt(6, 0));
    EXPECT_FALSE(GameControlQN::battleEnded);
    Kill(revived);
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameWon);
}

TEST_F(UnitControlTest, InsertingNeedsATemplateAndAFreeTile) {
    StartBattle(R"(
        board: {map: "P . a"}
        units: {a: Post})");
    const auto post = Templates::Find<UnitQN>("Units/Post");
    EXPECT_FALSE(UnitControl::InsertUnit(nullptr, At(1, 0), 1, 0));
    EXPECT_FALSE(UnitControl::InsertUnit(post, At(2, 0), 1, 0));

    // The final 2 is a lifetime in turns: the unit survives the first EndTurn and is gone after
    // the second, leaving the hero and a.
    const Ref<UnitQN> summoned = UnitControl::InsertUnit(post, At(1, 0), kHeroFactionID, 2);
    EXPECT_EQ(UnitControl::GetFaction(kHeroFactionID)->allUnitList.back(), summoned);
    EndTurn();
    EXPECT_EQ(At(1, 0)->unit, summoned);
    EndTurn();
    EXPECT_EQ(UnitControl::GetAllUnitCount(), 2);
}

TEST_F(UnitControlTest, WinningOverTheLastEnemyWinsTheBattle) {
    StartBattle(R"(
        board: {map: "P . a a"}
        units: {a: {unit: Post, set: {stunIfNotPlayerFaction: true}}})");
    const Ref<UnitQN> turncoat = UnitAt(2, 0);
    UnitControl::ChangeUnitFaction(turncoat, 7);
    EXPECT_EQ(turncoat->factionID, kEnemyFactionID) << "there is no such faction";
    ASSERT_TRUE(turncoat->IsStunned());

    UnitControl::ChangeUnitFaction(turncoat, kHeroFactionID);
    EXPECT_FALSE(turncoat->IsStunned());
    EXPECT_FALSE(GameControlQN::battleEnded);
    UnitControl::ChangeUnitFaction(UnitAt(3, 0), kHeroFactionID);
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameWon);
}

TEST_F(UnitControlTest, ATemporaryPartyCarriesItsSurvivorsOnAsTemplates) {
    const auto archer = Templates::Find<UnitQN>("Units/Sparring Archer");
    party = {"Post", "Sparring Archer"};
    StartBattle(R"(
        board: {map: "P P . a"}
        units: {a: Post}
        rules: {loadMode: UseTemporaryData, usesSaveSlot: true})");
    UnitControl::InsertUnit(archer, At(2, 0), kHeroFactionID, 0);
    Kill(Hero(0));
    Kill(UnitAt(3, 0));
    // Two archers are alive at the end, one deployed and one inserted, but the party gets a single
    // entry. That entry is the template, not the unit that stood on the board.
    EXPECT_EQ(GlobalStatsQN::GetPlayerUnitList(), UnitList{archer});
}

TEST_F(UnitControlTest, QueriesTreatTheAllyAsThePlayersSide) {
    party = {"Sparring Archer"};
    // T cuts b off from the hero's sight, while the crate, standing between the hero and a, does
    // not block the view.
    StartBattle(R"(
        board: {map: "f . P c a T b"}
        units: {f: {unit: Post, faction: ally}, a: Sparring Partner, b: Post, c: Supply Crate})");
    const Ref<UnitQN> hero = Hero(0);
    const Ref<UnitQN> ally = UnitAt(0, 0);
    const Ref<UnitQN> crate = UnitAt(3, 0);
    const Ref<UnitQN> near = UnitAt(4, 0);
    const Ref<UnitQN> hidden = UnitAt(6, 0);

    EXPECT_EQ(UnitControl::GetAllHostile(kAllyFactionID), (UnitList{crate, near, hidden}));
    EXPECT_EQ(UnitControl::GetAllHostile(kEnemyFactionID), (UnitList{ally, hero}));
    EXPECT_EQ(UnitControl::GetAllAlliesWithinDistance(hero, 2, false), (UnitList{ally, hero}));
    EXPECT_EQ(UnitControl::GetAllHostilesWithinDistance(hero, 2, false), UnitList{near});
    EXPECT_EQ(UnitControl::GetAllUnitsWithinDistance(At(3, 0), 1), (UnitList{crate, near, hero}));
    EXPECT_EQ(UnitControl::GetHostileInRangeFromTile(At(2, 0), hero, true), (UnitList{crate, near, hidden}));
    EXPECT_EQ(UnitControl::GetVisibleHostileInRangeFromTile(At(2, 0), hero, false), UnitList{near});
    EXPECT_EQ(UnitControl::GetHostileInRangeFromTile(At(1, 0), near, false).size(), 2U);
    // Duplicates are kept: the ally and the hero both turn up twice.
    EXPECT_EQ(UnitControl::GetAllHostileWithinFactionSight(kEnemyFactionID), (UnitList{ally, hero, ally, hero}));
    EXPECT_EQ(UnitControl::GetNearestHostile(ally), hero) << "this one goes by faction ID alone";
    // The result opens with the observing unit itself, though it was not in the list passed in.
    EXPECT_EQ(UnitControl::GetUnitInLOSFromList(hero, {hidden, near}), (UnitList{hero, near}));

    EXPECT_EQ(UnitControl::GetFactionColor(kAllyFactionID), UnitControl::GetFaction(kAllyFactionID)->color);
    EXPECT_EQ(UnitControl::GetFactionColor(7), kWhite);
    EXPECT_EQ(UnitControl::GetActiveFactionsCount(), 3);

    near->invisibleVsRange = true;
    crate->invisibleVsRange = true;
    // The flag hides near but has no effect on the crate, which stays in the result.
    EXPECT_EQ(UnitControl::GetAllHostileWithinUnitSight(hero), UnitList{crate});
}

using GlobalStatsTest = EngineTest;

TEST_F(GlobalStatsTest, PointsAndThePartysIDsOutliveTheProgram) {
    GlobalStatsQN::Init();
    EXPECT_EQ(GlobalStatsQN::GetPlayerPoint(), 35);
    GlobalStatsQN::GainPlayerPoint(-3);
    const auto recon = Templates::Find<UnitQN>("Units/Recon Male");
    const int reconID = recon->prefabID;
    GlobalStatsQN::SetPlayerUnitList({recon});
    GlobalStatsQN::SetPlayerFactionCount(2);
    EXPECT_EQ(GlobalStatsQN::GetPlayerFactionCount(), 2);
    // The reset must leave the stored values alone: 35 - 3 = 32 is read back after the restart.
    // The party is stored as prefab IDs, since references to loaded objects end with the program.
    GlobalStatsQN::ResetAll();

    Restart();
    GlobalStatsQN::Init();
    EXPECT_EQ(GlobalStatsQN::GetPlayerPoint(), 32);
    EXPECT_EQ(GlobalStatsQN::playerUnitIDList, std::vector{reconID});
}

TEST_F(GlobalStatsTest, LoadOrNewGoesByWhetherDataEverExisted) {
    Prefs().SetInt("PlayerPoint", 7);
    LoadObjects("Stats: {GlobalStatsQN: {mode: LoadXNew}}");
    EXPECT_EQ(GlobalStatsQN::GetPlayerPoint(), 35);
    // The 7 is still there to be read afterwards, so the load above has to start at 35 without
    // storing it over the old value.
    GlobalStatsQN::SetDataExistedFlag();
    LoadObjects("Stats: {GlobalStatsQN: {mode: LoadXNew}}");
    EXPECT_EQ(GlobalStatsQN::GetPlayerPoint(), 7);
}

TEST_F(GlobalStatsTest, FiveFactionsGetATemporaryList) {
    std::vector<std::shared_ptr<PlayerUnits>> factions;
    // The sizes serve as labels: the list at index i holds i + 1 entries. Index 4 therefore gives
    // 5, while 7, beyond the end, falls back to the first list with its 1.
    for (int size = 1; size <= 6; ++size)
        factions.push_back(std::make_shared<PlayerUnits>(PlayerUnits{0, UnitList(size)}));
    GlobalStatsQN::SetTempPlayerUnitList(factions);
    EXPECT_EQ(Count(GlobalStatsQN::GetTempPlayerUnitList(4)), 5);
    EXPECT_EQ(Count(GlobalStatsQN::GetTempPlayerUnitList(7)), 1);
}

} // namespace
} // namespace sixfold
