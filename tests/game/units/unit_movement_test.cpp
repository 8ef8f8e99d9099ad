/*
 * Walks units over the board, the hero with Move and the computer's units with MoveAttack, and
 * checks where they stop, what the walk costs and who shoots at them on the way. Walking takes
 * game time, so results are read after RunUntilIdle or a similar wait. In the overwatch tests a
 * watcher with its flag set fires at a mover, who waits until ClearToProceedFromOverWatch holds;
 * afterwards no action may be left in progress.
 */
#include "unit_fixture.h"

#include "engine/core/clock.h"
#include "engine/navigation/nav_agent.h"
#include "game/battle/ai_manager.h"

namespace sixfold {
namespace {

class UnitMovementTest : public UnitTest {
protected:
    void Walk(Ref<Tile> tile, bool undo = false) {
        ASSERT_TRUE(hero->Move(tile, undo));
        RunUntilIdle();
    }
};

TEST_F(UnitMovementTest, BothWaysOfWalkingGetRoundAnObstacleInGoodTime) {
    // In a raw string the row break stays a backslash and an n. Fight places the map between
    // quotes in the level text, and the break is resolved when that text is read.
    Fight(R"(P T . . a\n . . . . .)");
    for (const Ref<Tile> goal : {At(2, 0), At(0, 0)}) {
        const Ref<Tile> origin = hero->occupiedTile;
        const double began = Clock::Time();
        hero->Move(goal, false);
        ASSERT_TRUE(RunUntil([&] { return goal->unit == hero; }));
        EXPECT_GT(Clock::Time() - began, 0.4) << "it must walk, not jump";
        EXPECT_LT(Clock::Time() - began, 3);
        RunUntilIdle();
        EXPECT_LT(DistanceBetween(hero->object().Position(), goal->pos), 0.11F);
        EXPECT_FALSE(origin->unit);
        // Without its agent the hero takes the other way of walking, so the trip back covers the
        // second mover.
        hero->agent = nullptr;
    }
    // Each way takes three tiles round the obstacle where the straight line would be two.
    EXPECT_EQ(hero->tilesMovedThisTurn, 6);
    EXPECT_EQ(actionsCompleted, 2);
}

TEST_F(UnitMovementTest, ARunOfFourChargesAndItsUndoTakesTheBonusBack) {
    Fight("P . . . . . . a");
    hero->hasChargeBonus = true;
    Walk(At(3, 0));
    // Three tiles do not charge, so neither this walk nor its undo may show a text.
    Walk(At(0, 0), true);
    EXPECT_TRUE(texts.empty());

    Walk(At(4, 0));
    EXPECT_TRUE(Shown("Charge Bonus"));
    EXPECT_GT(hero->GetMeleeDamageMin(), 10);
    // The four tiles used up the whole range of 4; the undo below gives it back together with the
    // normal damage.
    EXPECT_EQ(hero->GetUnitMoveRange(), 0);

    Walk(hero->lastMoveOriginTile, true);
    EXPECT_TRUE(Shown("Charge Bonus Lost"));
    EXPECT_EQ(hero->GetMeleeDamageMin(), 10);
    EXPECT_EQ(hero->GetUnitMoveRange(), 4);
}

TEST_F(UnitMovementTest, StepsCostActionPointsAndCanUseUpTheAttack) {
    // The setting is written before Fight, so that the battle starts with it.
    Prefs().SetInt("BattleMode", 1);
    Fight("P . . . . . . a");
    hero->APCostMove = 4;
    hero->APCostAttack = 14;
    // Of the 30 points 14 are kept for the attack, and the other 16 pay for four steps of 4.
    EXPECT_EQ(hero->GetUnitMoveRangeWithAttack(), 4);
    Walk(At(5, 0));
    // Five steps cost 20 of the 30. The 10 left allow two more steps but not an attack costing 14,
    // so the unit counts as having attacked. lastMoveAPValue keeps the points from before the
    // walk.
    EXPECT_EQ(hero->AP, 10);
    EXPECT_EQ(hero->lastMoveAPValue, 30);
    EXPECT_EQ(hero->GetUnitMoveRange(), 2);
    EXPECT_TRUE(hero->attacked);
}

TEST_F(UnitMovementTest, TheComputerWalksItsRangeAndAttacksWhatItReaches) {
    Fight("P . . . . . a");
    hero->counterAttackRemain = 0;
    enemy->movementRange = 3;
    enemy->MoveAttack(At(0, 0));
    RunUntilIdle();
    // From column 6 a range of 3 ends at column 3, too far from the hero for a melee blow.
    EXPECT_EQ(enemy->occupiedTile, At(3, 0));
    EXPECT_EQ(hero->HP, 100);

    enemy->attackRemain = 2;
    enemy->MoveAttack(At(0, 0));
    Run(10);
    // The second walk stops beside the hero, and the two attacks take 10 each.
    EXPECT_EQ(enemy->occupiedTile, At(1, 0));
    EXPECT_EQ(hero->HP, 80);
}

TEST_F(UnitMovementTest, ARefusedAttackEndsTheComputersAction) {
    Fight("P . a");
    enemy->attackDisabled = 1;
    // Set by hand because the test calls MoveAttack itself. The refused attack must clear it and
    // end the action, although no blow is struck.
    AIManager::instance->unitInAction = true;
    ASSERT_TRUE(enemy->MoveAttack(At(0, 0)));
    Run(5);
    EXPECT_EQ(hero->HP, 100);
    EXPECT_FALSE(GameControlQN::IsActionInProgress());
    EXPECT_FALSE(AIManager::instance->unitInAction);
    EXPECT_FALSE(enemy->MoveAttack(enemy->occupiedTile, true));
}

TEST_F(UnitMovementTest, AWatcherShootsOnceAtWhatComesInRange) {
    Fight("P . . a");
    enemy->overwatching = true;
    // A watcher in melee mode does not fire, and it keeps its watch: the same call gives 1 once
    // the mode is Range.
    EXPECT_EQ(hero->TriggerOverWatch(), 0);
    enemy->attackMode = AttackMode::Range;
    EXPECT_EQ(hero->TriggerOverWatch(), 1);
    EXPECT_FALSE(GameControlQN::ClearToProceedFromOverWatch()) << "the mover waits for the shot";
    // The first shot has spent the watch.
    EXPECT_EQ(hero->TriggerOverWatch(), 0);
    RunUntilIdle();
    EXPECT_EQ(hero->HP, 90);
    EXPECT_EQ(messages, std::vector<std::string>{"Overwatch!"});
    EXPECT_TRUE(GameControlQN::ClearToProceedFromOverWatch());
}

TEST_F(UnitMovementTest, AWatcherOffTheBoardSpendsItsWatchWithoutAShot) {
    Fight("P . . a", "rules: {enableFogOfWar: true}");
    enemy->attackMode = AttackMode::Range;
    enemy->overwatching = true;
    // With no tile under the watcher no shot can follow, yet the watch is spent and announced. The
    // way must still become clear, or the mover would wait for a shot that never lands.
    enemy->occupiedTile = nullptr;
    EXPECT_EQ(hero->TriggerOverWatch(), 1) << "a missing tile does not stop the check";
    EXPECT_FALSE(enemy->overwatching);
    RunUntilIdle();
    EXPECT_EQ(hero->HP, 100);
    EXPECT_EQ(messages, std::vector<std::string>{"Overwatch!"});
    EXPECT_TRUE(GameControlQN::ClearToProceedFromOverWatch());
    EXPECT_FALSE(GameControlQN::IsActionInProgress());
}

TEST_F(UnitMovementTest, AWalkerIsShotWhereItComesInRangeAndWalksOn) {
    // The second hero keeps the battle going when the first falls.
    Fight(R"(P . . . . . . . . . a\nP . . . . . . . . . .)");
    // The columns below rely on this hero being the one in the first row.
    ASSERT_EQ(hero->occupiedTile, At(0, 0));
    enemy->attackMode = AttackMode::Range;
    // From column 10 a reach of 7 makes column 3 the first tile in range, one before the goal at
    // column 4.
    enemy->attackRangeMax = 7;
    enemy->overwatching = true;
    Walk(At(4, 0));
    EXPECT_EQ(hero->HP, 90);
    EXPECT_EQ(messages, std::vector<std::string>{"Overwatch!"});
    EXPECT_FALSE(enemy->overwatching);
    EXPECT_EQ(At(4, 0)->unit, hero);
    EXPECT_FALSE(At(3, 0)->unit) << "the tile it was shot on is left behind";
    EXPECT_TRUE(GameControlQN::ClearToProceedFromOverWatch());
    EXPECT_FALSE(GameControlQN::IsActionInProgress());

    // A straight mover is shot on the same tile coming back, once its watcher is armed again.
    hero->agent = nullptr;
    enemy->overwatching = true;
    // The shot used up the watcher's attack, so setting overwatching again is not enough to arm
    // it.
    enemy->attacked = false;
    enemy->attackRemain = 1;
    Walk(At(1, 0));
    EXPECT_EQ(hero->HP, 80);
    EXPECT_EQ(At(1, 0)->unit, hero);
    Walk(At(5, 0));
    EXPECT_EQ(hero->HP, 80) << "a spent watcher does not shoot";
    EXPECT_EQ(messages.size(), 2U);
    EXPECT_FALSE(GameControlQN::IsActionInProgress());

    // A hero who falls to the shot goes no further.
    hero->HP = 10;
    enemy->overwatching = true;
    enemy->attacked = false;
    enemy->attackRemain = 1;
    Walk(At(1, 0));
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(At(1, 0)->unit);
    EXPECT_FALSE(GameControlQN::IsActionInProgress());
}

// A walker who answers the shot walks on as soon as both have landed, whoever's turn it is.
TEST_F(UnitMovementTest, AWalkerThatAnswersTheShotWalksOnAtOnce) {
    Fight(R"(P . . . . . . . . . a\nP . . . . . . . . . .)");
    // Both sides get a ranged attack and one counter, so that the walker can answer the watcher's
    // shot.
    const auto arm = [](Ref<UnitQN> shooter, int reach) {
        shooter->attackMode = AttackMode::Range;
        shooter->attackRangeMax = reach;
        shooter->counterAttackRemain = 1;
    };
    struct Walk {
        std::string_view who;
        Ref<UnitQN> walker, watcher;
        Ref<Tile> goal;
    };
    // The second row starts where the first ends, with the hero at column 4.
    for (const Walk& walk : {Walk{"hero", hero, enemy, At(4, 0)}, Walk{"computer", enemy, hero, At(7, 0)}}) {
        SCOPED_TRACE(walk.who);
        arm(walk.walker, 9);
        arm(walk.watcher, 7);
        walk.watcher->overwatching = true;
        const int life = walk.watcher->HP;
        const double began = Clock::Time();
        if (walk.walker == enemy) AIManager::instance->unitInAction = true;
        ASSERT_TRUE(walk.walker == hero ? hero->Move(walk.goal, false) : enemy->MoveAttack(walk.goal));
        ASSERT_TRUE(RunUntil([&] { return walk.goal->unit == walk.walker && !GameControlQN::IsActionInProgress(); }));
        // The time limit catches a walk that resumes only after giving up on the shot; the log
        // line checked below would tell the same.
        EXPECT_LT(Clock::Time() - began, 8) << "the walk waited for a shot that had long landed";
        EXPECT_LT(walk.watcher->HP, life) << "the shot was answered";
        EXPECT_FALSE(Logged("Gave up waiting for an overwatch shot to land"));
        RunUntilIdle();
    }
}

TEST_F(UnitMovementTest, TheComputerIsShotOnItsWayAndTheFallenStopWhereTheyDrop) {
    Fight("P . . . . . . a . . b");
    hero->attackMode = AttackMode::Range;
    hero->attackRangeMax = 5;
    hero->overwatching = true;
    // Three tiles from column 7 lead to column 4. The hero's reach of 5 has the shot fall at
    // column 5, and the enemy then finishes its walk.
    enemy->movementRange = 3;
    AIManager::instance->unitInAction = true;
    ASSERT_TRUE(enemy->MoveAttack(At(0, 0)));
    RunUntilIdle();
    EXPECT_EQ(enemy->HP, 90);
    EXPECT_EQ(enemy->occupiedTile, At(4, 0));
    EXPECT_EQ(At(4, 0)->unit, enemy);
    EXPECT_FALSE(AIManager::instance->unitInAction);

    const Ref<UnitQN> fallen = UnitControl::GetAllHostile(0).at(1);
    fallen->HP = 10;
    fallen->movementRange = 4;
    // The second enemy starts at column 10, so a reach of 9 hits it on its first step, at column
    // 9, with exactly the life it has left.
    hero->attackRangeMax = 9;
    hero->overwatching = true;
    hero->attacked = false;
    hero->attackRemain = 1;
    ASSERT_TRUE(fallen->MoveAttack(At(5, 0)));
    RunUntilIdle();
    EXPECT_EQ(deaths, 1);
    const Vec3 fell = fallen->object().Position() - At(9, 0)->pos;
    // Height is left out, since a fallen body need not lie at the level of the tile.
    EXPECT_LT(std::hypot(fell.x, fell.z), 0.75F) << "it fell on the first tile in range";
    for (int column = 5; column <= 9; ++column) EXPECT_FALSE(At(column, 0)->unit) << column;
    EXPECT_FALSE(GameControlQN::IsActionInProgress());
    EXPECT_FALSE(AIManager::instance->unitInAction);
}

TEST_F(UnitMovementTest, FogHidesAnEnemyUntilAHeroWalksIntoView) {
    // The walls block the upper rows, so the hero goes round by the bottom row and comes up beside
    // the enemy.
    Fight(R"(P T T . a\n . T T T .\n. . . . .)", "rules: {enableFogOfWar: true}");
    EXPECT_FALSE(enemy->IsVisibleToPlayer());
    EXPECT_TRUE(enemy->hiddenScannerEffect->IsActive());
    // A status message of a hidden unit is held back, as it would give the unit away.
    enemy->ShowUnitStatusMessage("Boo");
    EXPECT_FALSE(Shown("Boo"));
    Walk(At(4, 1));
    EXPECT_TRUE(enemy->IsVisibleToPlayer());
    EXPECT_FALSE(enemy->hiddenScannerEffect->IsActive());
}

} // namespace
} // namespace sixfold
