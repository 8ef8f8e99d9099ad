/*
 * Plays short battles and compares a log of who acted with the string expected for the turn mode.
 * Handlers set up in Start append a bar for a new round and the name of a unit that completed its
 * action; Play adds the selected player unit before ending its turn. The log is not cleared during
 * a test, so a later Play returns it from the start of the battle, and turns ended without Play
 * leave the player's units out of it.
 */
#include "engine/core/lists.h"
#include "game/battle/ai_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "support/battle_fixture.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

/// Units that do nothing, each called by its sign on the map. The player has p and q, the enemy a and b.
class TurnOrderTest : public BattleTest {
protected:
    TurnOrderTest() {
        // Sorted by priority, highest first, the placed units read q b a p. c ties with q at 8 but
        // stays off the board until Insert brings it in.
        for (const auto& [name, priority] : {std::pair{'p', 2}, {'q', 8}, {'a', 4}, {'b', 6}, {'c', 8}}) {
            AddContent(fmt::format("unit {}: {{like: Test Unit, turnPriority: {}, movementRange: 0}}", name, priority));
        }
    }

    void Start(std::string_view rules) {
        LoadLevel(fmt::format(R"(
            board: {{map: "a . b . p . q . ."}}
            units: {{a: a, b: b, p: {{unit: p, faction: hero}}, q: {{unit: q, faction: hero}}}}
            stance: Passive
            rules: {{{}}})",
                              rules));
        const Ref<GameControlQN> owner = GameControlQN::instance;
        // Subscribed before BeginFight, because the bar of the first round belongs in the log too.
        GameControlQN::onNewRoundE.Subscribe(owner, [this](int /*round*/) { played += '|'; });
        UnitQN::onActionCompletedE.Subscribe(owner, [this](Ref<UnitQN> unit) { played += unit->unitName; });
        BeginFight();
    }

    /// Who acts, with a bar for each new round, until there are `length` entries. The player only ends turns.
    std::string Play(std::size_t length) {
        // One EndTurn may add several entries, so the log can overshoot and is cut to length
        // below.
        while (played.size() < length && !HasFailure() && !GameControlQN::battleEnded) {
            played += UnitControl::selectedUnit ? UnitControl::selectedUnit->unitName : "?";
            EndTurn();
        }
        return played.substr(0, length);
    }

    /// The same with every unit named by its side: P, E, or A for the ally.
    std::string PlaySides(std::size_t length) {
        std::string sides = Play(length);
        for (char& unit : sides) {
            if (unit != '|') unit = unit == 'c' ? 'A' : unit >= 'p' ? 'P' : 'E';
        }
        return sides;
    }

    static Ref<UnitQN> Insert(int factionID) {
        return UnitControl::InsertUnit(Templates::Find<UnitQN>("Units/c"), At(8, 0), factionID, 0);
    }

    std::string played;
};

struct OrderCase {
    const char* mode;
    const char* order;
    // A capital P marks a string of sides, for modes that leave the order within a side open. The
    // length also decides how long the battle is played.
    std::string expected;
};

class FixedOrderTest : public TurnOrderTest, public testing::WithParamInterface<OrderCase> {};

// Under FactionAllUnitPerTurn with Free, one EndTurn finishes the whole player side, hence a
// single P for p and q; a fixed order gives both a turn. In SingleUnitRealTime the bar waits for
// the slowest unit: in qbaqbp, q and b have acted twice before p closes the round.
TEST_P(FixedOrderTest, HandsOutTurnsByTheModeAndOrder) {
    Start(fmt::format("turnMode: {}, moveOrder: {}", GetParam().mode, GetParam().order));
    const bool bySide = GetParam().expected.find('P') != std::string::npos;
    const std::size_t length = GetParam().expected.size();
    EXPECT_EQ(bySide ? PlaySides(length) : Play(length), GetParam().expected);
}

// The enemy comes first on the board, and still the player opens the faction modes.
INSTANTIATE_TEST_SUITE_P(Modes, FixedOrderTest,
                         testing::Values(OrderCase{"FactionAllUnitPerTurn", "Free", "|PEE|PEE|"},
                                         OrderCase{"FactionAllUnitPerTurn", "FixedStatsBased", "|qpba|qpba|"},
                                         OrderCase{"FactionSingleUnitPerTurnSingle", "FixedStatsBased", "|qb|pa|qb|"},
                                         OrderCase{"FactionSingleUnitPerTurnAll", "FixedStatsBased", "|qbpa|qbpa|"},
                                         OrderCase{"FactionSingleUnitPerTurnAll", "Free", "|PEPE|PEPE|"},
                                         OrderCase{"SingleUnitPerTurn", "Free", "|qbap|qbap|"},
                                         OrderCase{"SingleUnitRealTime", "Free", "|qbaqbp|qbaq"},
                                         OrderCase{"SingleUnitRealTimeNoRound", "Free", "|qbaqbpqabq"}));

TEST_F(TurnOrderTest, ARandomOrderIsDrawnOnceAndKept) {
    Start("moveOrder: FixedRandom");
    const std::string rounds = Play(20);
    const std::string first = rounds.substr(0, 5);
    EXPECT_EQ(rounds, first + first + first + first);
    EXPECT_TRUE(std::ranges::is_permutation(first, std::string("|pqab")));
}

TEST_F(TurnOrderTest, AnAllyThatArrivesLaterGetsItsTurnsWithoutUpsettingTheRound) {
    Start("");
    Insert(kAllyFactionID);
    EXPECT_EQ(UnitControl::activeFactionCount, 3);
    EXPECT_EQ(PlaySides(11), "|PAEE|PAEE|");
}

TEST_F(TurnOrderTest, AnAllyThatArrivesAfterItsPlaceInTheRoundWaitsForTheNext) {
    Start("");
    // Called directly because the fixture's EndTurn runs on to the next player turn, too late to
    // insert the ally in mid-round. This also bypasses Play, so the first round shows no P.
    GameControlQN::OnEndTurn();
    ASSERT_TRUE(RunUntil([] { return AIManager::instance->unitInAction || !GameControlQN::IsPlayerTurn(); }));
    Insert(kAllyFactionID);
    RunUntilPlayerTurn();
    EXPECT_EQ(PlaySides(9), "|EE|PAEE|");
}

TEST_F(TurnOrderTest, ADeathInMidRoundSkipsNobody) {
    Start("turnMode: SingleUnitPerTurn");
    ASSERT_EQ(Play(4), "|qba");
    // b has acted and stands ahead of p in the order. Its removal must not make the turn pass over
    // p, which still closes the round.
    Kill(UnitAt(2, 0));
    EXPECT_EQ(Play(10), "|qbap|qap|");
}

TEST_F(TurnOrderTest, RealTimeRoundsGoOnAfterADeathAndIncludeANewcomer) {
    Start("turnMode: SingleUnitRealTime");
    ASSERT_EQ(Play(4), "|qba");
    Kill(UnitAt(2, 0));
    EXPECT_EQ(Insert(kEnemyFactionID)->waitingTime, 1);
    const std::string rest = Play(24).substr(4);
    EXPECT_GE(std::ranges::count(rest, '|'), 2);
    // The dead have left the round's record, so it waits for everyone alive, the newcomer too.
    const std::string roundOfTheDeath = rest.substr(0, rest.find('|'));
    EXPECT_TRUE(Contains(roundOfTheDeath, 'c') && Contains(roundOfTheDeath, 'p')) << rest;
}

TEST_F(TurnOrderTest, InRealTimeEveryTurnBringsAFreshMove) {
    Start("turnMode: SingleUnitRealTimeNoRound");
    const Ref<UnitQN> quick = UnitControl::selectedUnit;
    quick->movementRange = 2;
    quick->Move(At(8, 0), false);
    RunUntilIdle();
    EndTurn();
    // b and a have acted, and q comes again before p has had a turn. The tile two steps back is
    // walkable only if q's move was renewed, with no new round to do it.
    ASSERT_EQ(UnitControl::selectedUnit, quick);
    EXPECT_TRUE(At(6, 0)->walkableToSelected);
}

TEST_F(TurnOrderTest, AChangeOfSidesKeepsTheMoveListInRange) {
    Start("turnMode: FactionSingleUnitPerTurnAll");
    UnitControl::ChangeUnitFaction(UnitAt(0, 0), kHeroFactionID);
    // The list holds indices into the faction's units. With a gone, b sits at index 0, and a
    // leftover 1 would point past the end.
    EXPECT_EQ(UnitControl::GetFaction(kEnemyFactionID)->unitYetToMove, std::vector{0});
    const std::string rounds = Play(10);
    EXPECT_TRUE(std::ranges::is_permutation(rounds.substr(0, 4), std::string("|pqb"))) << rounds;
    EXPECT_TRUE(std::ranges::is_permutation(rounds.substr(4, 5), std::string("|pqab"))) << rounds;
}

TEST_F(TurnOrderTest, AUnitWhoseMindClearsAsItsTurnComesIsPlayedByItsOwnSide) {
    Start("turnMode: SingleUnitPerTurn");
    const auto spell = std::make_shared<UnitAbility>();
    spell->effectType = EffectType::Debuff;
    spell->effectAttrs = {{.type = EffectAttrType::Reprogram, .valueAlt = kHeroFactionID, .duration = 1}};
    UnitAt(2, 0)->ApplyAbility(spell);
    ASSERT_EQ(UnitAt(2, 0)->factionID, kHeroFactionID);
    spell->countTillNextTurn = 1;

    EndTurn();
    // q is missing because EndTurn was called outside Play. Had b still been the hero's, EndTurn
    // would have stopped there and the log would hold just the bar.
    EXPECT_EQ(played, "|ba");
}

TEST_F(TurnOrderTest, TheFirstActionLocksTheChoiceOfUnitInTheAlternatingModes) {
    Start("turnMode: FactionSingleUnitPerTurnAll");
    EXPECT_TRUE(GameControlQN::AllowUnitSwitching());
    EXPECT_TRUE(GameControlQN::ActionCommenced());
    EXPECT_FALSE(GameControlQN::ActionCommenced());
    EXPECT_FALSE(GameControlQN::AllowUnitSwitching());

    GameControlQN::OnActionCompleted(nullptr);
    UnitControl::MoveUnit(UnitControl::selectedUnit);
    UnitControl::selectedUnit->EndUnitTurn();
    RunUntilPlayerTurn();
    EXPECT_TRUE(GameControlQN::AllowUnitSwitching());
    EXPECT_EQ(played.size(), 2U) << "one enemy has had its turn";
}

TEST_F(TurnOrderTest, EndingATurnTwiceEndsOneAndASkippedTurnPasses) {
    Start("");
    GameControlQN::OnEndTurn();
    EndTurn();
    EXPECT_EQ(PlaySides(4), "|EE|");

    AIManager::instance->StartRoutine(AIManager::instance->SkippedAIRoutine());
    EXPECT_TRUE(RunUntil([] { return GameControlQN::roundCounter == 3; }));
}

TEST_F(TurnOrderTest, TheTurnIsKnownWithoutASelectedUnit) {
    Start("turnMode: SingleUnitPerTurn");
    UnitControl::selectedUnit = nullptr;
    EXPECT_TRUE(GameControlQN::IsPlayerTurn());
}

TEST_F(TurnOrderTest, NoTurnIsHandedOutWithASingleFaction) {
    // There is no enemy on this map, so Start's level does not serve. A battle without opponents
    // must not count as won.
    LoadLevel(R"(board: {map: "P . ."})");
    UnitControl::AutoPlaceUnit();
    GameControlQN::UnitPlacementCompleted();
    Run(10);
    EXPECT_TRUE(UnitControl::instance->allFactionList.empty());
    EXPECT_FALSE(GameControlQN::battleEnded);
}

} // namespace
} // namespace sixfold
