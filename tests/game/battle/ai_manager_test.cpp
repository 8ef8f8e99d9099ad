/*
 * Checks the decisions of computer-controlled units: when they come, where they stand, which
 * ability they choose and at whom they aim it. Each test draws a small battle as a text map and
 * then either plays whole turns and looks at the outcome, or asks AIManager the same question many
 * times and measures how often an answer comes. The second way is needed because some choices are
 * random. Such a question must leave the battle as it is, or later trials would judge another
 * situation.
 */
#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/prefs/prefs.h"
#include "game/battle/ai_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "support/battle_fixture.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

class AIManagerTest : public BattleTest {
protected:
    // At a true share of 0.25 the standard deviation over 400 independent trials is about 0.022,
    // so the tolerance of 0.1 used below is more than four deviations wide.
    static constexpr int kTrials = 400;

    // Levels take their heroes from this list. Many maps here have one P and so field just one of
    // the two.
    AIManagerTest() { party = {"Post", "Post"}; }

    static Ref<UnitQN> Enemy(int position = 0) {
        return UnitControl::GetAllUnitsOfFaction(kEnemyFactionID).at(position);
    }

    /// The share of many decisions for which `holds` is true.
    static float Share(Ref<UnitQN> unit, const std::function<bool()>& holds) {
        // The unit is assessed once, before the trials; the repeated questions all build on that
        // one assessment.
        AIManager::AssessUnit(unit);
        int count = 0;
        for (int trial = 0; trial < kTrials; ++trial) count += holds() ? 1 : 0;
        return static_cast<float>(count) / kTrials;
    }

    static float ShareUsing(Ref<UnitQN> unit, std::string_view ability) {
        return Share(unit, [&] {
            const auto choice = AIManager::ChooseAbility(unit);
            // The choice holds an index into the unit's ability list. No choice at all counts as
            // not using the ability.
            return choice && unit->unitAbilityList.at(choice->index)->name == ability;
        });
    }
};

TEST_F(AIManagerTest, TheStanceDecidesWhetherADistantEnemyComes) {
    // The passive unit stays at column 9, while the other two come four tiles closer, to column 5.
    for (const auto& [stance, column] : {std::pair{"Passive", 9}, {"Active", 5}, {"Trigger", 5}}) {
        StartBattle(fmt::format(R"(
            board: {{map: "P . . . . . . . . a"}}
            units: {{a: Sparring Partner}}
            stance: {})",
                                stance));
        EndTurn();
        EXPECT_EQ(Enemy()->occupiedTile->column, column) << stance;
    }
}

TEST_F(AIManagerTest, AnAmbusherWaitsUntilItIsSeenWhileAnActiveOneMovesUnseenAtOnce) {
    constexpr std::string_view kLevel = R"(
        board:
          type: Square
          map: |
            P T . . . . . a
            . T T T T T T .
            . . . . . . . .
        units: {a: Sparring Partner}
        rules: {enableFogOfWar: true}
        stance: Trigger)";
    StartBattle(kLevel);
    EndTurn();
    // With fog on and trees in between, the Trigger unit has not moved from its starting tile.
    EXPECT_EQ(Enemy()->occupiedTile, At(7, 0));

    AIManager::instance->aIStance = AIStance::Active;
    const Vec3 start = Enemy()->object().Position();
    // The turn is ended without waiting for it to play out, since the test must catch the first
    // frame in which the unit has moved. If it walked, that frame would show it between two tiles.
    GameControlQN::OnEndTurn();
    ASSERT_TRUE(RunUntil([&] { return Enemy()->object().Position() != start; }));
    EXPECT_EQ(Enemy()->object().Position(), Enemy()->occupiedTile->pos) << "in one jump";
    // The jump must also move the occupancy: the new tile names the unit and the old one is empty.
    EXPECT_EQ(Enemy()->occupiedTile->unit, Enemy());
    EXPECT_FALSE(At(7, 0)->unit);
}

TEST_F(AIManagerTest, ABattleThatOnlyTheAllyStillFightsComesToAnEnd) {
    StartBattle(R"(
        board: {map: "P f . . . . . . . . . . a"}
        units: {f: {unit: Town Guard, faction: ally}, a: Orc Brute}
        stance: Passive)");
    Kill(Hero(0));
    // Eleven tiles separate the ally from the passive enemy. With no hero left to act, this one
    // call has to carry the battle to its result.
    EndTurn();
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameLost);
}

// A wall gives each of them full cover from the other, and takes away the shot as well.
TEST_F(AIManagerTest, ShootersOnEitherSideOfAWallLookForAShotRatherThanWaitBehindIt) {
    StartBattle(R"(
        board:
          type: Square
          map: |
            P . . . . . .
            . . f T a . .
            . . . . . . .
        units: {f: {unit: Sparring Archer, faction: ally}, a: Sparring Archer})");
    const Ref<UnitQN> ally = UnitAt(2, 1);
    const Ref<UnitQN> enemy = Enemy();
    Kill(Hero(0));
    // The two fight it out, which may take a while.
    GameControlQN::OnEndTurn();
    // A loss of HP on either side proves that somebody left the stalemate and found a shot.
    EXPECT_TRUE(RunUntil([&] { return ally->HP < 100 || enemy->HP < 100; }, 30)) << "nobody has shot";
}

TEST_F(AIManagerTest, AnArcherShootsFromCoverAndStaysThere) {
    StartBattle(R"(
        board:
          type: Square
          map: |
            . . . . . . . . .
            P . . . h . . . .
            . . . . . . . . a
        units: {a: Sparring Archer})");
    EndTurn();
    // The archer comes from (8, 1 row below) to (5, 1), where the h tile in column 4 lies between
    // it and the hero in column 0.
    EXPECT_EQ(Enemy()->occupiedTile, At(5, 1));
    // Once there, it picks its own tile in every trial, and the next turn goes into shooting.
    EXPECT_EQ(Share(Enemy(), [] { return AIManager::ChooseDestination(Enemy()) == At(5, 1); }), 1);
    EndTurn();
    EXPECT_LT(Hero(0)->HP, 100);
}

TEST_F(AIManagerTest, InTheOpenASoundFighterMostlyStandsAndAHurtOneMostlyMoves) {
    StartBattle(R"(
        board:
          map: |
            . . . .
             . P a .
            . . . .
        units: {a: Sparring Partner})");
    // (2, 1) is the tile it already stands on, so this is true when the analysis advises staying.
    const auto stands = [] { return AIManager::Analyse(Enemy()) == At(2, 1); };
    const float sound = Share(Enemy(), stands);
    Enemy()->HP = 33;
    EXPECT_NEAR(sound, 0.75F, 0.1F);
    EXPECT_NEAR(Share(Enemy(), stands), 0.25F, 0.1F);

    // HP is still 33 here, so the share going from a quarter to 1 is due to cover alone: without
    // it there is nothing to gain by moving.
    GameControlQN::instance->enableCover = false;
    EXPECT_EQ(Share(Enemy(), stands), 1);
}

TEST_F(AIManagerTest, ASpearmanKeepsItsDistance) {
    StartBattle(R"(
        board: {map: "P . . . a"}
        units: {a: {unit: Sparring Partner, set: {attackRangeMelee: 2}}})");
    // With a melee reach of 2 it stops at column 2, two tiles from the hero, though column 1 is
    // free as well.
    EXPECT_EQ(Share(Enemy(), [] { return AIManager::ChooseDestination(Enemy()) == At(2, 0); }), 1);
}

TEST_F(AIManagerTest, AFighterThatCanJustAffordABlowDoesNotWalkItAway) {
    Prefs().SetInt(options::kBattleModeKey, 1);
    StartBattle(R"(
        board: {map: "P a . . ."}
        units: {a: Sparring Partner})");
    // Battle mode 1 charges movement per tile. With AP exactly equal to the cost of one attack, a
    // single step would leave too little to strike the hero next to it.
    Enemy()->AP = Enemy()->GetAPCostAttack();
    EXPECT_EQ(Share(Enemy(), [] { return AIManager::ChooseDestination(Enemy()) == At(1, 0); }), 1);
}

TEST_F(AIManagerTest, ADeadAttackerAndACrateAreNoReasonToIdle) {
    StartBattle(R"(
        board: {map: "P P . . . . . . . . a c"}
        units: {a: Sparring Partner, c: {unit: Supply Crate, faction: 3}})");
    // The dead hero stays in the enemy's list of attackers, and the crate of a third faction
    // stands right beside it. Neither may hold it: it walks from column 10 to 6, towards the
    // living hero.
    Enemy()->attackerList.emplace_back(Hero(1));
    Kill(Hero(1));
    Run(5);
    EndTurn();
    EXPECT_EQ(Enemy()->occupiedTile, At(6, 0));
}

TEST_F(AIManagerTest, EachUnitActsOnceThoughComradesFallDuringTheTurn) {
    for (const char* order : {"Free", "FixedStatsBased"}) {
        StartBattle(fmt::format(R"(
            board: {{map: "P . a a a a a"}}
            units: {{a: Post}}
            rules: {{moveOrder: {}}})",
                                order));
        UnitList acted;
        UnitQN::onActionCompletedE.Subscribe(GameControlQN::instance, [&](Ref<UnitQN> unit) {
            acted.push_back(unit);
            // The first unit falls after the second has acted, and the second changes sides after
            // the third. Both changes shrink the enemy faction while the turn is working through
            // it, which is when a unit could be skipped or called twice.
            if (acted.size() == 2) Kill(acted[0]);
            if (acted.size() == 3) UnitControl::ChangeUnitFaction(acted[1], kHeroFactionID);
        });
        // Taken before the turn, because afterwards the fallen and the converted unit no longer
        // belong to the faction. A permutation needs equal counts, so a missing and a repeated
        // unit both fail.
        const UnitList enemies = UnitControl::GetAllUnitsOfFaction(kEnemyFactionID);
        EndTurn();
        EXPECT_TRUE(std::ranges::is_permutation(acted, enemies)) << order;
    }
}

TEST_F(AIManagerTest, AUnitKilledByItsOwnAbilityEndsItsTurn) {
    AddContent(R"(
ability Last Rites: {ID: 400, like: Self, effectType: DirectNegative, cost: 0, effects: [HPDamage 999 flat]}
unit Martyr: {like: Test Unit, abilities: [Last Rites], abilityPrefMod: 2})");
    StartBattle(R"(
        board: {map: "P . m . a"}
        units: {m: Martyr, a: Post})");
    EndTurn();
    // Three units began and two are left, the hero and the Post. Round 2 shows that the turn went
    // on after the Martyr's death instead of waiting for it.
    EXPECT_EQ(UnitControl::GetAllUnitCount(), 2);
    EXPECT_EQ(GameControlQN::roundCounter, 2);
    EXPECT_EQ(Hero(0)->HP, 100);
}

TEST_F(AIManagerTest, AHurtHealerHealsItselfAndOthersGoOnTheDefensive) {
    AddContent(R"(
unit Healer: {like: Test Unit, abilities: [Poultice, Defensive Stance]}
unit Veteran: {like: Test Unit, abilities: [Defensive Stance, Aggressive Stance]})");
    StartBattle(R"(
        board: {map: "P . a . . . . . . . . b"}
        units: {a: Veteran, b: Healer})");
    const Ref<UnitQN> veteran = UnitAt(2, 0);
    const Ref<UnitQN> healer = UnitAt(11, 0);
    EXPECT_NEAR(ShareUsing(veteran, "Aggressive Stance"), 1.0F / 3, 0.1F);
    EXPECT_EQ(ShareUsing(veteran, "Defensive Stance"), 0);
    // Low courage alone must not send a healthy unit on the defensive; low HP, set below, does.
    healer->courage = 0.1F;
    EXPECT_EQ(ShareUsing(healer, "Defensive Stance"), 0);

    // At 33 HP the same situation splits by ability: the unit with Poultice gains HP, the one
    // without takes Defensive Stance.
    veteran->HP = healer->HP = 33;
    EndTurn();
    EXPECT_GT(healer->HP, 33);
    EXPECT_TRUE(veteran->CheckForAbility("Defensive Stance"));
}

TEST_F(AIManagerTest, ACurseIsCastTwoTimesInThreeAndAlwaysOnHard) {
    AddContent("unit Hexer: {like: Test Unit, abilities: [Evil Eye]}");
    StartBattle(R"(
        board: {map: "P . . a T P"}
        units: {a: Hexer})");
    EXPECT_NEAR(ShareUsing(Enemy(), "Evil Eye"), 2.0F / 3, 0.1F);
    // At the default frequency one turn would pass without a curse about one time in three. At 2
    // the cast is certain, so a single turn is enough to check who was hit.
    GameControlQN::instance->AICastFrequency = 2;
    EndTurn();
    EXPECT_TRUE(Hero(0)->CheckForAbility("Evil Eye"));
    EXPECT_FALSE(Hero(1)->CheckForAbility("Evil Eye")) << "out of sight";
    EXPECT_EQ(ShareUsing(Enemy(), "Evil Eye"), 0) << "cooling down";
}

TEST_F(AIManagerTest, TheAllyAimsHarmAtEnemiesAndHelpAtHeroes) {
    StartBattle(R"(
        board: {map: "P . f a . b ~"}
        units: {f: {unit: Post, faction: ally}, a: Post, b: Post})");
    const Ref<UnitQN> ally = UnitAt(2, 0);
    const auto always = [&](const std::function<bool()>& holds) { return Share(ally, holds) == 1; };
    // A bare ability, given to no unit: the targeting functions read only what is passed in, so
    // one object can be altered from case to case.
    UnitAbility ability;
    ability.range = 4;
    ability.effectType = EffectType::Debuff;
    // Enemy a stands next to the ally at column 3, so harm aimed there would reach the ally too.
    // The one at column 5 is within range 4 and far enough away.
    EXPECT_TRUE(always([&] { return AIManager::AIFindTarget(ally, ability) == UnitAt(5, 0); }))
        << "not into its own blast";

    ability.targetType = AbilityTargetType::AllTile;
    EXPECT_TRUE(always([&] { return AIManager::AIFindTargetTile(ally, ability)->unit->factionID == kEnemyFactionID; }));
    ability.targetType = AbilityTargetType::EmptyTile;
    EXPECT_TRUE(always([&] { return AIManager::AIFindTargetTile(ally, ability)->IsOpenGround(); }));
    ability.targetType = AbilityTargetType::AllTile;
    ability.effectType = EffectType::Buff;
    // Help on a tile goes to the hero's tile at column 0.
    EXPECT_TRUE(always([&] { return AIManager::AIFindTargetTile(ally, ability) == At(0, 0); }));

    ability.aoeRange = 2;
    using Type = AbilityTargetType;
    // Two tiles around column 2 cover columns 0 to 4: the hero, the ally itself and enemy a make
    // 3, of which 2 are friendly and 1 is hostile. Enemy b at column 5 is out of reach. A tile
    // ability counts no units.
    for (const auto& [type, count] :
         {std::pair{Type::AllUnits, 3}, {Type::Friendly, 2}, {Type::Hostile, 1}, {Type::AllTile, 0}}) {
        ability.targetType = type;
        EXPECT_EQ(AIManager::TargetsInRange(ability, ally), count);
    }
}

/// The player can follow a computer turn: a second before its first unit, one and a half after each, crates included,
/// and half a second before it hands over; then the round's own pauses.
TEST_F(AIManagerTest, AComputerTurnPausesBeforeAndAfterEachUnit) {
    StartBattle(R"(
        board: {map: "P . . . . a c c"}
        units: {a: Post, c: Supply Crate})");
    const double began = Clock::Time();
    EndTurn();
    // Three units, the Post and two crates, give 3 * 1.5; the last three terms belong to the
    // round. The sum is 7.85 seconds.
    const double pauses = 1 + 3 * 1.5 + 0.5 + 0.1 + 0.25 + 1.5;
    // Besides the pauses, a few frames of hand-over.
    EXPECT_GE(Clock::Time() - began, pauses);
    EXPECT_LT(Clock::Time() - began, pauses + 1);
}

TEST_F(AIManagerTest, TheComputerWaitsForTheBriefingToBeClosed) {
    withScreens = true;
    party = {"Recon Male"};
    LoadLevel(R"(
        board: {map: "P . . a"}
        units: {a: {unit: Sparring Partner, set: {turnPriority: 50}}}
        rules: {turnMode: SingleUnitPerTurn, enableUnitPlacement: false})");
    Run(10);
    EXPECT_EQ(Enemy()->occupiedTile, At(3, 0));
    BeginFight();
    // As soon as the briefing is closed the unit takes the turn it was owed and ends up beside the
    // hero.
    EXPECT_EQ(Enemy()->occupiedTile, At(1, 0));
}

} // namespace
} // namespace sixfold
