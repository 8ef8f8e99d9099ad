/*
 * Plays out deaths in small battles and checks what they leave behind: freed tiles, shaken
 * courage, blasts, dropped items and log lines. A death runs in two stages. The tile is empty as
 * soon as the fatal damage returns, while deathFinished turns true later, so tests call
 * RunUntilBuried before they read the late results. The deaths counter comes from the fixture's
 * subscription to onUnitDestroyedE.
 */
#include "unit_fixture.h"

#include "engine/core/scenes.h"
#include "engine/render/particle_system.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/objective_manager.h"

namespace sixfold {
namespace {

class UnitDeathTest : public UnitTest {
protected:
    // ASSERT_TRUE leaves only this helper when the wait fails, so the calling test still goes on
    // to its own checks.
    void RunUntilBuried(Ref<UnitQN> unit) {
        ASSERT_TRUE(RunUntil([unit] { return unit->deathFinished; }));
    }
};

TEST_F(UnitDeathTest, AUnitDiesOnceAndStaysDead) {
    Fight("P a . a");
    EXPECT_TRUE(enemy->ApplyDamage(100));
    EXPECT_FALSE(At(1, 0)->unit);
    // ApplyDamage returns false on a unit that is already dead, and the heal after it must not
    // lift HP from 0.
    EXPECT_FALSE(enemy->ApplyDamage(100));
    enemy->ApplyHeal(50);
    // A shot that arrives after the death must not claim the kill, or the unit would count twice
    // in unitsKilledInTurn.
    AttackInstance late{.type = AttackType::Range_Normal, .srcUnit = hero};
    late.Process(enemy);
    EXPECT_FALSE(late.destroyed);
    RunUntilBuried(enemy);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(enemy->HP, 0);
    EXPECT_FALSE(enemy->occupiedTile);
    EXPECT_EQ(GameControlQN::instance->unitsKilledInTurn, 1);
    EXPECT_EQ(std::ranges::count(log, "Dummy was destroyed."), 1);
}

TEST_F(UnitDeathTest, NoCourageMeansPanicUntilAnyIsGained) {
    Fight("P . a");
    // The first cut is larger than the 0.5 courage the fixture gives, and the second falls on a
    // unit already in panic. The list with exactly one text shows that the panic is announced
    // once.
    hero->ReduceCourage(0.6F);
    hero->ReduceCourage(0.1F);
    EXPECT_EQ(texts, std::vector<std::string>{"Panic"});
    EXPECT_TRUE(Logged("Tactical has panicked due to low morale."));
    EXPECT_EQ(hero->unitIndicator->startColor, (Color{1, 0.92F, 0.016F, 0.8F}));
    EXPECT_EQ(hero->GetActiveDebuffEffectCount(), 1);

    // A gain of 0.01 is enough to lift the panic; courage need not climb back to a higher mark.
    hero->BoostCourage(0.01F);
    EXPECT_TRUE(Shown("Panic Removed"));
    EXPECT_EQ(hero->unitIndicator->startColor, kWhite);
    EXPECT_EQ(hero->GetActiveDebuffEffectCount(), 0);

    enemy->isFearless = true;
    enemy->ReduceCourage(1);
    EXPECT_EQ(enemy->courage, 0.5F);
}

TEST_F(UnitDeathTest, ADeathShakesFriendsAndHeartensFoesWhoSeeIt) {
    // The dead unit stands at column 2. Columns 0 and 4 are both two tiles away, so only the wall
    // at column 1 explains why the first keeps its courage.
    Fight("a T a P a . . a");
    Kill(UnitAt(2, 0));
    EXPECT_GT(hero->courage, 0.5F);
    EXPECT_LT(UnitAt(4, 0)->courage, 0.5F);
    EXPECT_EQ(UnitAt(0, 0)->courage, 0.5F) << "behind a wall";
    EXPECT_EQ(UnitAt(7, 0)->courage, 0.5F) << "five tiles away";
}

TEST_F(UnitDeathTest, ExplosionsChainAndSpareNobody) {
    Fight("a a P . a");
    const Ref<UnitQN> second = UnitAt(1, 0);
    for (const Ref<UnitQN> keg : {enemy, second}) {
        keg->explodeOnDeath = true;
        // With a radius of 1 the blast at column 0 reaches column 1 but not the hero at column 2.
        // The hero loses 30 once, from the second keg, and column 4 lies outside both blasts.
        keg->explodeRadius = 1;
        keg->explodeOnDeathMinDamage = keg->explodeOnDeathMaxDamage = 30;
        keg->HP = 1;
    }
    Kill(enemy);
    RunUntilBuried(second);
    EXPECT_EQ(hero->HP, 70);
    EXPECT_EQ(UnitAt(4, 0)->HP, 100);
}

TEST_F(UnitDeathTest, LinkedUnitsAreStruckAndChangeToAFactionNamedByItsID) {
    Fight("P f a a b");
    const Ref<UnitQN> minion = UnitAt(3, 0);
    minion->unitName = "Minion";
    // The count includes the unit itself: the renamed minion is alone with 1, while column 2 finds
    // itself, the ally and the last enemy.
    EXPECT_EQ(minion->remainingSameUnitsOnField(), 1);
    EXPECT_EQ(UnitAt(2, 0)->remainingSameUnitsOnField(), 3) << "the ally and the other enemy are of its kind";
    enemy->linkedUnitNames = {"Minion"};
    enemy->linkUnitAbilityIdOnDeath = Ability("like: Passive, effectType: DirectNegative, effects: [HPDamage 7]")->ID;
    enemy->switchLinkedUnitsFactionOnDeath = true;
    enemy->factionToSwithUnitsToOnDeath = kAllyFactionID;
    Kill(enemy);
    RunUntilBuried(enemy);
    EXPECT_EQ(minion->HP, 93);
    EXPECT_EQ(minion->factionID, kAllyFactionID);
    EXPECT_EQ(UnitAt(4, 0)->HP, 100);
}

TEST_F(UnitDeathTest, TheObjectiveItemFallsBesideATileThatIsTaken) {
    Fight("P a . . a");
    ObjectiveManager::instance->itemToRetrieve = Templates::Find<CollectibleQN>("Pickups/Relic");
    enemy->carryingObjectiveItem = true;
    Kill(enemy);
    // The newcomer must be inserted between the kill, which frees the tile, and the burial, when
    // the item drops. The relic then has to fall on column 2 instead.
    UnitControl::InsertUnit(Templates::Find<UnitQN>("Units/Dummy"), At(1, 0), 1, 0);
    RunUntilBuried(enemy);
    EXPECT_TRUE(At(2, 0)->collectible);
    EXPECT_TRUE(Shown("Objective Dropped"));
}

TEST_F(UnitDeathTest, AContainerLeavesLoot) {
    withScreens = true;
    Fight("P a . a");
    enemy->isContainer = enemy->spawnCollectibleUponDestroyed = true;
    Kill(enemy);
    RunUntilBuried(enemy);
    EXPECT_TRUE(At(1, 0)->collectible);
}

TEST_F(UnitDeathTest, ASummonExpiresQuietlyAndTheBattleCanStillBeWon) {
    Fight("P . . a");
    // Inserted with a last argument of 2, the summon outlives round 2 and is gone at round 3.
    const Ref<UnitQN> summon = UnitControl::InsertUnit(Templates::Find<UnitQN>("Units/Dummy"), At(1, 0), 1, 2);
    // This ability must stay silent on expiry: the hero keeps 100 life, although the expiry still
    // counts as a death.
    summon->onDeathAbilityIDList = {Ability("like: Dread, effects: [HPDamage 50]")->ID};
    summon->OnNewRound(2);
    EXPECT_FALSE(summon->IsDestroyed());
    summon->OnNewRound(3);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(At(1, 0)->unit);
    EXPECT_EQ(hero->HP, 100);
    EXPECT_EQ(enemy->courage, 0.5F);
    Kill(enemy);
    EXPECT_TRUE(RunUntil([] { return GameControlQN::GetGameState() == GameState::GameWon; }));
}

} // namespace
} // namespace sixfold
