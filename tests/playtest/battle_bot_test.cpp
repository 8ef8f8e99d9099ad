#include "playtest/battle_bot.h"

#include "build_info.h"
#include "engine/core/reflection.h"
#include "engine/data/content_index.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/lever_manager.h"
#include "game/battle/unit_control.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_types.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "playtest/battle_tactics.h"
#include "playtest/board_touch.h"
#include "playtest/fit_party.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sixfold {
namespace {

constexpr const char* kGround = R"(
preset Bot Ground:
  biome: forest
  rules: {nextScene: Main Menu, mainMenu: Main Menu}
  board:
    map: |
      P P . h . . . a . .
      P P . . . T . . b .
      P P . . h . . c . .
  units: {a: Goblin Raider, b: Goblin Sniper, c: Goblin Shaman}

# The far enemy is walled in, so only the objective can end the battle.
preset Bot Errand:
  use: Bot Ground
  stance: Passive
  board:
    map: |
      P P E . . . . . T . . . . . . . . . . T T T
      P P . . h . a . D . 1 . . . . . . . . T b T
      P P c . . L . . T . . . . . . . . . . T T T
  units: {a: Goblin Raider, b: {unit: Orc Brute, strength: 30}, c: {unit: Caravan Master, joins: true}}
  pickups: {1: Relic}
)";

class BattleBotTest : public testing::Test {
protected:
    BattleBotTest() { player.Content().AddText(kGround); }
    ~BattleBotTest() override { EXPECT_EQ(player.Faults(), 0); }

    void Enter(std::string_view level, int battleMode = 1, std::uint64_t seed = 1) {
        const std::string name = fmt::format("Bot Level {}", ++levels_);
        player.Content().AddText(fmt::format("level {}: {{{}}}", name, level));
        player.StartAfresh(seed);
        Prefs().SetInt(options::kBattleModeKey, battleMode);
        WriteFitParty(3);
        player.LoadScene(name);
    }

    Player player{{.contentDir = std::string(kSourceDir) + "/content"}};

private:
    int levels_ = 0;
};

class BotTurnModeTest : public BattleBotTest, public testing::WithParamInterface<std::tuple<TurnMode, TileType>> {};

/// Each turn mode on each kind of board, with each move order and under both action-point rules.
TEST_P(BotTurnModeTest, WinsAnEasyBattle) {
    const auto [mode, board] = GetParam();
    for (int order = 0; order < 3; ++order) {
        for (int battleMode = 0; battleMode < 2; ++battleMode) {
            const std::string level =
                fmt::format("use: Bot Ground, board: {{type: {}}}, rules: {{turnMode: {}, moveOrder: {}}}",
                            EnumName(board), EnumName(mode), EnumName(static_cast<MoveOrder>(order)));
            Enter(level, battleMode);
            EXPECT_TRUE(PlayBattle(player).won) << level << ", battle mode " << battleMode;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    TurnModes, BotTurnModeTest,
    testing::Combine(testing::Values(TurnMode::FactionAllUnitPerTurn, TurnMode::FactionSingleUnitPerTurnSingle,
                                     TurnMode::FactionSingleUnitPerTurnAll, TurnMode::SingleUnitPerTurn,
                                     TurnMode::SingleUnitRealTime, TurnMode::SingleUnitRealTimeNoRound),
                     testing::Values(TileType::Hex, TileType::Square)),
    [](const testing::TestParamInfo<BotTurnModeTest::ParamType>& info) {
        return fmt::format("{}On{}", EnumName(std::get<0>(info.param)), EnumName(std::get<1>(info.param)));
    });

TEST_F(BattleBotTest, TheSeedAloneDecidesTheBattle) {
    const auto digest = [&](std::uint64_t seed) {
        Enter("use: Bot Ground", 1, seed);
        return PlayBattle(player).digest;
    };
    const std::string first = digest(1);
    EXPECT_NE(digest(2), first);
    EXPECT_EQ(digest(1), first);
}

TEST_F(BattleBotTest, PullsTheLeverToFetchAnItemHome) {
    Enter("use: Bot Errand, objective: {win: retrieveItem, item: 1}");
    EXPECT_TRUE(PlayBattle(player).won);
    EXPECT_TRUE(GameControlQN::instance->leverManager->doorOpened);
    EXPECT_FALSE(UnitControl::GetAllHostile(kHeroFactionID).empty());
}

TEST_F(BattleBotTest, WalksAnEscortToTheExit) {
    Enter("use: Bot Errand, objective: {win: escortToTile, target: c, lose: escortKilled}");
    EXPECT_TRUE(PlayBattle(player).won);
}

TEST_F(BattleBotTest, TurnsATargetInsteadOfKillingIt) {
    Enter("use: Bot Ground, objective: {win: changeUnitFaction, target: a}");
    EXPECT_TRUE(PlayBattle(player).won);
}

TEST_F(BattleBotTest, ReportsABattleThatStandsStill) {
    Enter("use: Bot Ground");
    BeginBattle(player);
    GameControlQN::actionInProgress = true;
    try {
        PlayBattle(player);
        ADD_FAILURE() << "no stall reported";
    } catch (const PlayFailure& failure) {
        EXPECT_THAT(failure.what(), testing::HasSubstr("in which the turn has not passed"));
    }
}

// A chasm keeps the two apart, so only the game's limit on an ally left alone ends the fight.
TEST_F(BattleBotTest, WatchesTheAllyToTheEndAndReportsAFightThatHasNone) {
    constexpr std::string_view kStandOff =
        R"(use: Bot Ground, board: {map: "P P . f . O . a\nP P . . . O . .\nP P . . . O . ."},
        units: {f: {unit: Town Guard, faction: ally}, a: Orc Brute, b: none, c: none})";
    const auto heroesFall = [&] {
        BeginBattle(player);
        for (const Ref<UnitQN> hero : UnitControl::GetAllUnitsOfFaction(kHeroFactionID)) hero->ApplyDamage(hero->HP);
    };
    Enter(kStandOff);
    heroesFall();
    EXPECT_FALSE(PlayBattle(player).won);
    EXPECT_TRUE(GameControlQN::battleEnded);

    Enter(kStandOff);
    heroesFall();
    GameControlQN::instance->battleLoadedFromSave = true;
    try {
        PlayBattle(player);
        ADD_FAILURE() << "no stall reported";
    } catch (const PlayFailure& failure) {
        // Two that stand still are caught by the watch on progress before the one on blows.
        EXPECT_THAT(failure.what(), testing::HasSubstr("has made no progress"));
        // The turns still pass, so the report does not read as a battle that hangs.
        EXPECT_THAT(failure.what(), testing::HasSubstr("though the turns go on"));
        EXPECT_THAT(failure.what(), testing::HasSubstr("Town Guard of side 10"));
    }
}

// A passive enemy never comes out, and once nobody has landed a blow for long, shots from afar are not worth
// standing back for.
TEST_F(BattleBotTest, ClosesInAfterALongStandOff) {
    Enter("use: Bot Ground, stance: Passive, units: {b: none, c: none}");
    BeginBattle(player);
    // Of those in the front rank, whom the others do not hem in.
    UnitList heroes = UnitControl::GetAllUnitsOfFaction(kHeroFactionID);
    std::erase_if(heroes, [](Ref<UnitQN> hero) { return hero->occupiedTile->column == 0; });
    const Ref<UnitQN> shooter =
        *std::ranges::max_element(heroes, {}, [](Ref<UnitQN> hero) { return hero->GetAttackRangeMax(); });
    if (GridManager::instance->selectedTile != shooter->occupiedTile) PressTile(player, shooter->occupiedTile);
    ASSERT_EQ(UnitControl::selectedUnit, shooter);
    const Ref<Tile> enemy = UnitControl::GetAllHostile(kHeroFactionID).front()->occupiedTile;
    const auto distance = [&](Ref<Tile> tile) { return GridManager::Distance(tile, enemy); };

    int nearest = distance(shooter->occupiedTile);
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        if (tile->walkableToSelected && !tile->unit) nearest = std::min(nearest, distance(tile));
    }
    ASSERT_LT(nearest, distance(shooter->occupiedTile));
    EXPECT_EQ(distance(Tactics(shooter, 0).BestTile()), nearest);
}

// The ally stands in the only way out, and backs away from whoever comes beside it; in the dark the enemy waits
// where nobody sees it, so only the party's giving the ally room lets the battle go on.
TEST_F(BattleBotTest, GivesTheAllyRoomInADoorway) {
    Enter(R"(use: Bot Ground, stance: Trigger, rules: {enableFogOfWar: true},
        board: {type: Square, map: "P P . . T . . . . . T . a\nP P . s . . . . . . T . .\nP P . . T . . . . . . . b"},
        units: {s: {unit: Sable the Scout, faction: ally, alert: true}, c: none})");
    EXPECT_TRUE(PlayBattle(player).won);
}

} // namespace
} // namespace sixfold
