#include "engine/prefs/prefs.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"
#include "support/battle_fixture.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

class ResumeTest : public BattleTest {
protected:
    ResumeTest() { withScreens = true; }

    void Start(std::string_view level) {
        scene_ = LoadLevel(level);
        BeginFight();
    }

    void QuitAndContinue() {
        Restart(2);
        LoadScene(scene_);
        BeginFight();
    }

    /// A line for each unit, with all that a player could tell apart.
    static std::string Board() {
        std::string text = fmt::format("round {}\n", GameControlQN::roundCounter);
        for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
            const Ref<UnitQN> unit = tile->unit;
            if (!unit) continue;
            text += fmt::format(
                "{},{} {} '{}' #{} side {} life {}/{} points {}/{} costs {} {} damage {} {} armour {} stun {}",
                tile->column, tile->row, unit->unitName, unit->heroName, unit->unitNum, unit->factionID, unit->HP,
                unit->GetFullHP(), unit->AP, unit->GetFullAP(), unit->GetAPCostAttack(), unit->GetAPCostMove(),
                unit->GetMeleeDamageMax(), unit->GetRangeDamageMax(), unit->GetDmgReduc(), unit->stun);
            for (const AbilityPtr& ability : unit->unitAbilityList)
                text += fmt::format(" cooldown {}", ability->cooldown);
            std::vector<std::string> effects;
            for (const AbilityPtr& effect : unit->activeUnitAbilityEffectList) effects.push_back(effect->name);
            std::ranges::sort(effects);
            text += fmt::format(" under {}\n", fmt::join(effects, ", "));
        }
        return text;
    }

private:
    std::string scene_;
};

TEST_F(ResumeTest, AContinuedBattleStandsAsTheNextRoundWouldHaveBegun) {
    Prefs().SetInt(options::kBattleModeKey, 1);
    partyLevel = 4;
    Start(R"(
        board:
          map: |
            P P . . . . a .
             P P . . h . . b
            P P r . . . c .
        units: {a: Orc Brute, b: Goblin Shaman, c: Sparring Archer, r: {unit: Town Guard, joins: true}}
        partyLevel: 4)");
    UnitAt(6, 0)->ActivateAbility(1);
    Hero(2)->ApplyAbility(AbilityManagerQN::GetUnitAbility(4));
    Hero(4)->HP -= 7;
    RunUntilIdle();

    for (const int fallen : {1, 3}) {
        Kill(Hero(fallen));
        Run(5);
        EndTurn();
        const std::string uninterrupted = Board();
        QuitAndContinue();
        EXPECT_EQ(Board(), uninterrupted);
        EXPECT_TRUE(GameControlQN::IsPlayerTurn());
    }
}

TEST_F(ResumeTest, TheAllyFightsOnAndHeldBackPatrolsKeepComing) {
    Start(R"(
        board: {map: "P f . a . . . . . . R\n. . . . . . . . . . ."}
        units: {f: {unit: Sparring Archer, faction: ally}, a: Post}
        patrol: {members: [Post], chance: 10, count: 5, firstRound: 3}
        rules: {turnMode: SingleUnitRealTime})");
    while (!At(10, 0)->unit && !HasFailure()) EndTurn();
    Kill(UnitAt(10, 0));
    for (int turn = 0; turn < 2; ++turn) EndTurn();
    if (At(10, 0)->unit) Kill(UnitAt(10, 0));
    EndTurn();

    QuitAndContinue();
    if (At(10, 0)->unit) Kill(UnitAt(10, 0));
    const int life = UnitAt(3, 0)->HP;
    for (int turn = 0; turn < 4; ++turn) EndTurn();
    EXPECT_LT(UnitAt(3, 0)->HP, life);
    EXPECT_TRUE(At(10, 0)->unit);
}

TEST_F(ResumeTest, ACarriedItemAndAnOpenDoorSurvive) {
    Start(R"(
        board: {map: "E P L1 D a"}
        units: {a: Post}
        pickups: {1: Relic}
        objective: {win: retrieveItem, item: 1})");
    Hero(0)->Move(At(2, 0), false);
    RunUntilIdle();
    EndTurn();
    EndTurn();

    QuitAndContinue();
    EXPECT_TRUE(At(3, 0)->walkable);
    Hero(0)->Move(At(0, 0), false);
    RunUntilIdle();
    EndTurn();
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameWon);
}

TEST_F(ResumeTest, TheTargetToTurnIsFoundAgain) {
    Start(R"(
        board: {map: "P . t a"}
        units: {t: {unit: Post, set: {isFearless: false}}, a: Post}
        objective: {win: changeUnitFaction, target: t})");
    EndTurn();
    QuitAndContinue();
    EndTurn();
    ASSERT_FALSE(GameControlQN::battleEnded);
    UnitControl::ChangeUnitFaction(UnitAt(2, 0), kHeroFactionID);
    EndTurn();
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameWon);
}

} // namespace
} // namespace sixfold
