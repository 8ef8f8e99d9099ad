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
        hero->agent = nullptr;
    }
    EXPECT_EQ(hero->tilesMovedThisTurn, 6);
    EXPECT_EQ(actionsCompleted, 2);
}

TEST_F(UnitMovementTest, ARunOfFourChargesAndItsUndoTakesTheBonusBack) {
    Fight("P . . . . . . a");
    hero->hasChargeBonus = true;
    Walk(At(3, 0));
    Walk(At(0, 0), true);
    EXPECT_TRUE(texts.empty());

    Walk(At(4, 0));
    EXPECT_TRUE(Shown("Charge Bonus"));
    EXPECT_GT(hero->GetMeleeDamageMin(), 10);
    EXPECT_EQ(hero->GetUnitMoveRange(), 0);

    Walk(hero->lastMoveOriginTile, true);
    EXPECT_TRUE(Shown("Charge Bonus Lost"));
    EXPECT_EQ(hero->GetMeleeDamageMin(), 10);
    EXPECT_EQ(hero->GetUnitMoveRange(), 4);
}

TEST_F(UnitMovementTest, StepsCostActionPointsAndCanUseUpTheAttack) {
    Prefs().SetInt("BattleMode", 1);
    Fight("P . . . . . . a");
    hero->APCostMove = 4;
    hero->APCostAttack = 14;
    EXPECT_EQ(hero->GetUnitMoveRangeWithAttack(), 4);
    Walk(At(5, 0));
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
    EXPECT_EQ(enemy->occupiedTile, At(3, 0));
    EXPECT_EQ(hero->HP, 100);

    enemy->attackRemain = 2;
    enemy->MoveAttack(At(0, 0));
    Run(10);
    EXPECT_EQ(enemy->occupiedTile, At(1, 0));
    EXPECT_EQ(hero->HP, 80);
}

TEST_F(UnitMovementTest, ARefusedAttackEndsTheComputersAction) {
    Fight("P . a");
    enemy->attackDisabled = 1;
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
    EXPECT_EQ(hero->TriggerOverWatch(), 0);
    enemy->attackMode = AttackMode::Range;
    EXPECT_EQ(hero->TriggerOverWatch(), 1);
    EXPECT_FALSE(GameControlQN::ClearToProceedFromOverWatch()) << "the mover waits for the shot";
    EXPECT_EQ(hero->TriggerOverWatch(), 0);
    RunUntilIdle();
    EXPECT_EQ(hero->HP, 90);
    EXPECT_EQ(messages, std::vector<std::string>{"Overwatch!"});
    EXPECT_TRUE(GameControlQN::ClearToProceedFromOverWatch());
}

TEST_F(UnitMovementTest, FogHidesAnEnemyUntilAHeroWalksIntoView) {
    Fight(R"(P T T . a\n . T T T .\n. . . . .)", "rules: {enableFogOfWar: true}");
    EXPECT_FALSE(enemy->IsVisibleToPlayer());
    EXPECT_TRUE(enemy->hiddenScannerEffect->IsActive());
    enemy->ShowUnitStatusMessage("Boo");
    EXPECT_FALSE(Shown("Boo"));
    Walk(At(4, 1));
    EXPECT_TRUE(enemy->IsVisibleToPlayer());
    EXPECT_FALSE(enemy->hiddenScannerEffect->IsActive());
}

} // namespace
} // namespace sixfold
