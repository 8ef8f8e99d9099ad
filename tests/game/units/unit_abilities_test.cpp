/*
 * Casts abilities on small one-row boards and checks who is reached, what it costs, what is shown
 * and logged, and what state is left behind. A test usually lays out a board with Fight, gives a
 * unit an ability with Teach, and casts it at index 0 or at a tile; the outcome is read once the
 * battle is idle again. Player casts go through ActivateAbility and a chosen tile, while
 * ComputerCasts and ActivateTargetAbilityAI deliver to a given tile directly, and several tests
 * compare the two routes.
 */
#include "unit_fixture.h"

#include <fmt/format.h>

#include "engine/core/scenes.h"
#include "game/battle/collectible_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/party/xp_manager.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

class UnitAbilitiesTest : public UnitTest {
protected:
    // Skips ActivateAbility and the choice of a tile: the pending ability is set by hand, and the
    // target is delivered at once. The pending ability has to be set first, because
    // UnitAbilityTargetSelected is told only the tile.
    void ComputerCasts(Ref<UnitQN> caster, const AbilityPtr& ability, Ref<Tile> tile) {
        caster->activeAbilityPendingTarget = ability;
        caster->UnitAbilityTargetSelected(tile);
        RunUntilIdle();
    }
};

TEST_F(UnitAbilitiesTest, RefusalsComeInTheirOrder) {
    Fight("P . a", "rules: {allowAbilityAfterAttack: false}");
    // The cost equals the hero's full 30 AP, so the ability is available at first and an AP of 29
    // is just one short. The limit of one use makes a useCount of 1 enough to exhaust it.
    const AbilityPtr ability = Teach(hero, "like: Curse, cost: 30, useLimit: 1");
    // Each obstacle is added to the earlier ones and outranks them.
    const std::pair<int, std::function<void()>> steps[] = {
        {kAbilityAvailable, [] {}},
        {kAbilityOnCooldown, [&] { ability->cooldown = 1; }},
        {kAbilityLacksActionPoints, [&] { hero->AP = 29; }},
        {kAbilityUsedUp, [&] { ability->useCount = 1; }},
        {kAbilitiesDisabled, [&] { hero->abilityDisabled = 1; }},
        {kAbilityUserStunned, [&] { hero->stun = 1; }},
        {kAbilityTurnEnded, [&] { hero->attacked = true; }},
        {kAbilityAwaitsTarget, [&] { hero->activeAbilityPendingTarget = ability; }},
    };
    for (const auto& [code, arrange] : steps) {
        arrange();
        EXPECT_EQ(hero->IsAbilityAvailable(0), code);
        EXPECT_EQ(hero->IsAllAbilityDisabled(), code != kAbilityAvailable);
    }
}

TEST_F(UnitAbilitiesTest, AUseGrowsWithLevelReachesItsSideAndCoolsDown) {
    Fight("a P f . P");
    hero->levelNum = 3;
    const AbilityPtr heal = Teach(
        hero, "like: Rally, effectType: DirectPositive, aoeRange: 2, cost: 8, cdDuration: 2, effects: [HPGain 5]");
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) unit->HP = 50;
    EXPECT_EQ(hero->ActivateAbility(0), kAbilityAvailable);
    RunUntilIdle();
    // At level 3 the heal of 5 grows by 2 per level to 11, so 50 becomes 61. The caster at column
    // 1 and the friend at column 2 are reached; the foe at column 0 is on the other side, and
    // column 4 is three tiles away, beyond the range of 2.
    for (const auto& [column, life] : {std::pair{0, 50}, {1, 61}, {2, 61}, {4, 50}})
        EXPECT_EQ(UnitAt(column, 0)->HP, life);
    EXPECT_EQ(hero->AP, 22);
    EXPECT_EQ(AbilityManagerQN::GetUnitAbility(heal->ID)->effectAttrs[0].value, 5) << "the original is untouched";
    // A cooldown of 2 has to refuse the ability after one cycle and release it after the second.
    PassCycles(1);
    EXPECT_EQ(hero->ActivateAbility(0), kAbilityOnCooldown);
    PassCycles(1);
    EXPECT_EQ(hero->IsAbilityAvailable(0), kAbilityAvailable);
}

TEST_F(UnitAbilitiesTest, AUnitPlacedDuringTheBattleUsesItsAbilitiesAtLevelOne) {
    Fight("P . a");
    const int heal = Ability("like: Rally, effectType: DirectPositive, effects: [HPGain 5..8]")->ID;
    const int regrowth = Ability("like: Trait, effects: [HPGain 5..8 flat]")->ID;
    // Abilities grow with the level that the unit has when they are set up.
    const struct {
        int level;
        float least, most;
    } rows[] = {{kLevelOfANewcomer, 7, 10}, {4, 13, 16}};
    for (const auto& row : rows) {
        enemy->levelNum = row.level;
        enemy->abilityIDList = {heal};
        enemy->passiveAbilityIDList = {regrowth};
        // The lists are emptied and the flag is reset so that InitAbility builds the abilities
        // anew from the IDs at this row's level. The heal then gains 2 per level at both ends, so
        // 5..8 becomes 13..16 at level 4, while the flat passive keeps 5..8.
        enemy->unitAbilityList.clear();
        enemy->unitPassiveAbilityList.clear();
        enemy->abilityInitialized = false;
        enemy->InitAbility();
        const EffectAttr& grown = enemy->unitAbilityList.at(0)->effectAttrs.at(0);
        EXPECT_EQ(grown.value, row.least) << row.level;
        EXPECT_EQ(grown.valueAlt, row.most) << row.level;
        const EffectAttr& own = enemy->unitPassiveAbilityList.at(0)->effectAttrs.at(0);
        EXPECT_EQ(own.value, 5) << "a passive is its own";
        EXPECT_EQ(own.valueAlt, 8);
    }

    // Whoever comes onto the board later fights at level 1, whatever strength it was made with. A unit that changes
    // sides has been on the board all along, and keeps its level and what its abilities grew to.
    const Ref<UnitQN> newcomer = UnitControl::InsertUnit(enemy, At(1, 0), kEnemyFactionID, 0);
    ASSERT_TRUE(newcomer);
    EXPECT_EQ(newcomer->levelNum, kLevelOfANewcomer);
    UnitControl::ChangeUnitFaction(enemy, kHeroFactionID);
    EXPECT_EQ(enemy->levelNum, 4);
    EXPECT_EQ(enemy->unitAbilityList.at(0)->effectAttrs.at(0).value, 13);
}

TEST_F(UnitAbilitiesTest, AHealForAFactionReachesEachOfItsUnitsAndNoOther) {
    Fight("P P . a");
    for (const Ref<UnitQN> unit : {Hero(0), Hero(1), enemy}) unit->HP = 50;
    AbilityManagerQN::HealAllFriendlyUnit(kHeroFactionID);
    for (const Ref<UnitQN> unit : {Hero(0), Hero(1)}) {
        // The amount healed may be anything from 2 to 5, so the test takes a range rather than one
        // number.
        EXPECT_GE(unit->HP, 52);
        EXPECT_LE(unit->HP, 55);
    }
    EXPECT_EQ(enemy->HP, 50);
}

TEST_F(UnitAbilitiesTest, AFailureIsPaidForAndSomeAreGoodNews) {
    Fight("P . a");
    // A failChance of 2 lies above any roll, so the failure is certain. The 5 AP are still spent,
    // leaving 25, but the damage bonus of 3 must not arrive, so the minimum stays at 10.
    Teach(hero, "like: Self, name: Trick, cost: 5, canFail: true, failChance: 2, effects: [Damage 3 for 1]");
    hero->ActivateAbility(0);
    Teach(hero, "like: Self, name: Berserk Fury, cost: 0, canFail: true, failChance: 2");
    hero->ActivateAbility(0);
    Teach(hero, "like: Curse, name: Miscast, cost: 0, canFail: true, failChance: 2");
    Cast(At(2, 0));
    EXPECT_EQ(hero->AP, 25);
    EXPECT_EQ(hero->meleeDamageMin, 10);
    // The three failures are told differently: Trick shows and logs a failure, Berserk Fury shows
    // another text and is logged as performed, and the aimed Miscast adds no text at all.
    EXPECT_EQ(texts, (std::vector<std::string>{"Failed", "Demon Resisted"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Tactical failed to perform Trick.", "Tactical performed Berserk Fury.",
                                             "Tactical performed the Miscast skill."}));
}

TEST_F(UnitAbilitiesTest, ChangingOnesMindDoesNotFireTheFirstAbilityAtOnesFeet) {
    Fight("P . a");
    Teach(hero, "like: Lob, cost: 10, effects: [HPDamage 20]");
    hero->unitItemAbilityList = {Ability("like: Self, cost: 1")};
    hero->ActivateAbility(0);
    EXPECT_TRUE(GridManager::IsInTargetTileSelectMode());
    // The Lob is still waiting for its target when the item ability is used. Full HP shows that
    // its 20 damage did not land on the hero's own tile, and 29 AP that only the item's cost of 1
    // was paid, not the Lob's 10.
    hero->ActivateItemAbility(0);
    RunUntilIdle();
    EXPECT_FALSE(GridManager::IsInTargetTileSelectMode());
    EXPECT_EQ(hero->HP, 100);
    EXPECT_EQ(hero->AP, 29);
}

TEST_F(UnitAbilitiesTest, AreasReachWhomTheyShouldAndShotsCompleteOnce) {
    Fight("P . f a a a");
    const struct {
        const char* fields;
        std::vector<int> hurt;
        int completions;
    } cases[] = {
        {"like: Shot", {3}, 1},
        {"like: Lob", {2, 3, 4}, 1},
        {"like: Lob, targetType: Hostile", {3, 4}, 1},
        {"like: Shot, aoeRange: 1", {3, 4}, 1},
        {"like: Lance, range: 4", {2, 3, 4}, 0},
        {"like: Spray, targetType: Hostile", {3}, 0},
        {"like: Ground", {2, 3, 4}, 0},
    };
    // With the hero at column 0, a friend at 2 and foes at 3 to 5, each row aims at column 3. A
    // plain Lob also hurts the friend next to the target, and the Hostile one spares it. The Lance
    // of range 4 takes columns 1 to 4 and stops short of the foe at 5.
    for (const auto& row : cases) {
        // Full HP for everybody before each row makes any other value below a hit by this row's
        // ability.
        for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) unit->HP = 100;
        actionsCompleted = 0;
        Teach(hero, std::string(row.fields) + ", cost: 0, effects: [HPDamage 5 for 1]");
        Cast(At(3, 0));
        std::vector<int> hurt;
        for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) {
            if (unit->HP != 100) hurt.push_back(unit->occupiedTile->column);
        }
        std::ranges::sort(hurt);
        EXPECT_EQ(hurt, row.hurt) << row.fields;
        EXPECT_EQ(actionsCompleted, row.completions) << row.fields;
    }
}

TEST_F(UnitAbilitiesTest, TheLookOfAGroundEffectLastsAsLongAsItDoes) {
    Fight("P . . T a");
    Teach(hero, "like: Ground, aoeRange: 0, targetEffect: Burning Ground, effects: [HPDamage 5 for 1]");
    Cast(At(2, 0));
    // Three seconds of play must not remove the look, since the effect is counted in turns; it
    // goes only after the turn has ended.
    Run(3);
    EXPECT_EQ(std::ranges::count_if(At(2, 0)->object().Children(),
                                    [](Ref<Object> child) { return child->name.ends_with("Ground"); }),
              1);
    EndTurn();
    Step(2);
    EXPECT_TRUE(std::ranges::none_of(At(2, 0)->object().Children(),
                                     [](Ref<Object> child) { return child->name.ends_with("Ground"); }));
}

TEST_F(UnitAbilitiesTest, AnEmptyLineIsRefusedUnpaid) {
    Fight("P . a");
    Teach(hero, "like: Lance, cost: 5, effects: [HPDamage 5]");
    // Aimed at its own tile, the line points off this board of one row.
    Cast(At(0, 0));
    EXPECT_EQ(messages, std::vector<std::string>{"No target!"});
    EXPECT_EQ(hero->AP, 30);
    // There is no second ActivateAbility here: this click can hit for 5 only if the refused cast
    // left the ability waiting for a target.
    At(2, 0)->OnTouchMouseDown();
    RunUntilIdle();
    EXPECT_EQ(enemy->HP, 95) << "the aim was kept";
}

TEST_F(UnitAbilitiesTest, ACasterTurnsToWhereItAims) {
    Fight(". . P . a");
    Teach(hero, "like: Lance, cost: 0");
    for (const int column : {0, 4}) {
        // The first cast may leave a cooldown behind, which would refuse the second one.
        hero->unitAbilityList[0]->cooldown = 0;
        Cast(At(column, 0));
        EXPECT_TRUE(Faces(hero->object(), At(column, 0)->pos - At(2, 0)->pos)) << column;
    }
}

TEST_F(UnitAbilitiesTest, ADoubleClickDoesNotWalkTheCasterIntoItsOwnSummon) {
    Fight("P . . T a");
    hero->summonedUnits = {Templates::Find<UnitQN>("Units/Dummy")};
    Teach(hero, "like: Summon, cost: 0, effects: [SpawnUnit]");
    hero->ActivateAbility(0);
    At(2, 0)->OnTouchMouseDown();
    Run(0.15F);
    // The second click lands 0.15 seconds later, when the ability already has its target. Taken as
    // a move order, it would send the hero off column 0 towards the tile where the Dummy is to
    // appear.
    At(2, 0)->OnTouchMouseDown();
    RunUntilIdle();
    EXPECT_EQ(hero->occupiedTile, At(0, 0));
    EXPECT_EQ(UnitAt(2, 0)->unitName, "Dummy");
}

TEST_F(UnitAbilitiesTest, ACastCutShortByTheSceneDoesNotHoldUpTheNextBattle) {
    Fight("P . a");
    // The long delay keeps the cast unfinished while the next Fight replaces the battle. Whether
    // an action is in progress is asked of GameControlQN as a whole, not of one battle, so a
    // leftover would block the new one.
    Teach(hero, "like: Curse, delay: 1000");
    hero->ActivateAbility(0);
    At(2, 0)->OnTouchMouseDown();
    EXPECT_TRUE(GameControlQN::IsActionInProgress());
    Fight("P . . a");
    EXPECT_FALSE(GameControlQN::IsActionInProgress());
}

TEST_F(UnitAbilitiesTest, TheLitReachFollowsWhatAnAbilityHasDone) {
    Fight("P a . . T a");
    Teach(hero, "like: Burst, cost: 0, effects: [HPDamage 500]");
    hero->ActivateAbility(0);
    RunUntilIdle();
    // The tile lies behind the enemy at column 1, so it comes into reach only when that enemy has
    // died of the 500 damage. The test does not select the hero again; the reach has to be
    // refreshed by the ability itself.
    EXPECT_TRUE(At(2, 0)->walkableToSelected) << "the enemy in the way is dead";
    Teach(hero, "like: Self, cost: 0, effects: [DisableMovement for 1]");
    hero->ActivateAbility(0);
    EXPECT_TRUE(GridManager::walkableList.empty());
}

TEST_F(UnitAbilitiesTest, ChainsResolveOnTheSameTileForPlayerAndComputer) {
    Fight("P . a");
    hero->attMelee = enemy->attMelee = 2;
    const AbilityPtr second = Ability("like: [Strike, Follow-up], range: 6, effects: [HPDamage 2]");
    const std::string fields =
        fmt::format("like: Curse, cost: 0, effects: [HPDamage 1], chainedAbilityIDList: [{}]", second->ID);
    Teach(hero, fields);
    Cast(At(2, 0));
    // The two links do 1 and 2 damage, which takes 100 to 97. An attMelee of 2 for both units
    // keeps a miss from upsetting the sum.
    EXPECT_EQ(enemy->HP, 97) << "the second link rolls with its caster's skill";
    ComputerCasts(enemy, Teach(enemy, fields), At(0, 0));
    EXPECT_EQ(hero->HP, 97);
    // The second link takes over the tile of the first; if it asked for its own target, the
    // selection mode would still be on here.
    EXPECT_FALSE(GridManager::IsInTargetTileSelectMode());
}

TEST_F(UnitAbilitiesTest, MindControlTurnsOnlyTheShakenAndTheirShotsTurnToo) {
    Fight("P . a a");
    const AbilityPtr volley = Teach(enemy, "like: Shot, effects: [HPDamage 5]");
    Teach(hero, "like: Mind, name: Mind Control, cost: 0, cdDuration: 0, effects: [ChangeTargetFaction for 2]");
    enemy->isMindControllable = false;
    Cast(At(2, 0));
    EXPECT_TRUE(Shown("Target Cannot be Mind Controlled"));

    enemy->isMindControllable = true;
    enemy->courage = 0.31F;
    // This cast and the next are the same, and the test changes nothing in between: a courage of
    // 0.31 is expected to withstand the first attempt and give way to the second.
    Cast(At(2, 0));
    EXPECT_TRUE(Shown("Mind Control Resisted"));
    EXPECT_EQ(enemy->factionID, 1);
    Cast(At(2, 0));
    EXPECT_TRUE(Shown("Mind Controlled"));
    EXPECT_EQ(enemy->factionID, 0);

    // The volley was taught while its user was on side 1. It now hurts a former comrade, so friend
    // and foe must be judged when the shot is used, not when it is learnt.
    ComputerCasts(enemy, volley, At(3, 0));
    EXPECT_EQ(UnitAt(3, 0)->HP, 95);
    PassCycles(2);
    EXPECT_EQ(enemy->factionID, 1);
}

TEST_F(UnitAbilitiesTest, OnlyThePartyEarnsByMindControl) {
    withScreens = true;
    Fight("P . a");
    // The progress is held by reference, so both checks below read the current value. It is
    // reached through the widgets, which is why this test needs the screens.
    const XPManager::Progress& first = UIWidgets::instance->xpManager->progress[0];
    enemy->pointReward = hero->pointReward = 40;
    hero->courage = enemy->courage = 0.1F;
    const std::string fields = "like: Mind, name: Mind Control, cost: 0, effects: [ChangeTargetFaction for 2]";
    ComputerCasts(enemy, Teach(enemy, fields), At(0, 0));
    EXPECT_EQ(hero->factionID, 1);
    EXPECT_EQ(first.actionXP, 0) << "the enemy's gain is nobody's";
    // The hero has just been taken over, so it is put back on side 0 before it casts. Its success
    // then earns 20, half of the enemy's pointReward of 40.
    UnitControl::ChangeUnitFaction(hero, 0);
    hero->defaultFactionID = -1;
    Teach(hero, fields);
    Cast(At(2, 0));
    EXPECT_EQ(enemy->factionID, 0);
    EXPECT_EQ(first.actionXP, 20);
}

TEST_F(UnitAbilitiesTest, EmptyTilesTakeTeleportsSummonsAndPickUps) {
    Fight("P . . . . T a");
    Teach(hero, "like: Leap, cost: 0");
    Cast(At(2, 0));
    EXPECT_EQ(UnitAt(2, 0), hero);
    // A teleport has to move several things together: the old tile lets go of the hero, the new
    // one holds it, the body stands there, and the selection follows.
    EXPECT_FALSE(At(0, 0)->unit);
    EXPECT_LT(DistanceBetween(hero->object().Position(), At(2, 0)->pos), 0.1F);
    EXPECT_EQ(GridManager::instance->selectedTile, At(2, 0));

    hero->summonedUnits = {Templates::Find<UnitQN>("Units/Warg"), Templates::Find<UnitQN>("Units/Dummy")};
    // Dummy is second in summonedUnits, so the summon must go by the name given in the effect and
    // not take the first entry.
    Teach(hero, "like: Summon, cost: 0, effects: [{type: SpawnUnit, spawnedUnitName: Dummy, duration: 3}]");
    Cast(At(3, 0));
    EXPECT_EQ(UnitAt(3, 0)->unitName, "Dummy");
    EXPECT_EQ(UnitAt(3, 0)->factionID, 0);
    EXPECT_EQ(UnitAt(3, 0)->spawnedLastDuration, 3);

    Teach(hero, "like: Place, cost: 0, effects: [{type: SpawnCollectible, collectible: \"template:Pickups/Snare\"}]");
    Cast(At(1, 0));
    EXPECT_TRUE(At(1, 0)->collectible);
    // Without a template of its own the effect draws on the battle's loot. As there is none, the
    // cast must pass without placing anything.
    Teach(hero, "like: Place, cost: 0, effects: [SpawnCollectible]");
    Cast(At(0, 0));
    EXPECT_FALSE(At(0, 0)->collectible) << "this battle has no loot to draw from";
}

TEST_F(UnitAbilitiesTest, ThePlainTargetedUsePaysAndDeliversWithoutAWord) {
    Fight("P . a");
    enemy->ActivateTargetAbilityAI(Teach(enemy, "like: Curse, name: Hex, cost: 4, effects: [Stun for 1]"), {At(0, 0)});
    RunUntilIdle();
    EXPECT_TRUE(hero->IsStunned());
    EXPECT_EQ(enemy->AP, 26);
    EXPECT_TRUE(Shown("Hex"));
    // This route shows the ability's name over the board and takes the cost of 4 from 30 AP, but
    // writes no line to the log.
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace sixfold
