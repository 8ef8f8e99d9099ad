/*
 * Checks what the HUD's handlers do to the battle and the campaign behind them: turns, guards,
 * undone moves, refused abilities, perks, gold and reloads. Most tests call a handler directly and
 * then compare units, labels, messages or stored preferences with values noted beforehand.
 * Handlers often only set something going, so the engine is run until it is idle, until the
 * player's turn returns or until a new hub exists. The payout test is repeated for several
 * difficulties with the same reward and collected gold. Tests that reload the scene must not touch
 * hub or units until the new battle has begun.
 */
#include <algorithm>

#include "engine/core/scenes.h"
#include "engine/widgets/tween.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle_ui/screens_fixture.h"
#include "game/battle_ui/widgets/ui_widgets_ability_buttons.h"
#include "game/battle_ui/widgets/ui_widgets_game_over_menu.h"
#include "game/battle_ui/widgets/ui_widgets_hud.h"
#include "game/battle_ui/widgets/ui_widgets_inv_menu.h"
#include "game/battle_ui/widgets/ui_widgets_pause_menu.h"
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/window_kit.h"
#include "game/units/perk_manager_qn.h"

namespace sixfold {
namespace {

using HudTest = BattleScreensTest;

TEST_F(HudTest, FranticEndTurnPressesEndOnlyThePlayersTurn) {
    Start();
    int turns = 0;
    GameControlQN::onNextTurnE.Subscribe(UIWidgets::instance, [&] { ++turns; });
    Hub().uiHUD->OnNewEndTurnPress();
    // With the press before the loop this makes 31 presses, one for every frame and one more, and
    // still only one turn may pass.
    for (int frame = 0; frame < 30; ++frame) {
        Hub().uiHUD->OnNewEndTurnPress();
        Step();
    }
    EXPECT_EQ(turns, 1);
    RunUntilPlayerTurn();
    EXPECT_EQ(GameControlQN::roundCounter, 2);
    // The handler writes to a local counter, so it has to be removed before the test returns.
    GameControlQN::onNextTurnE.Unsubscribe(UIWidgets::instance);
}

TEST_F(HudTest, UnusedPointsWarnOnceAndThenBuyAGuard) {
    StartWithActionPoints();
    const auto guard = std::make_shared<UnitAbility>();
    guard->name = "Guard";
    guard->effectType = EffectType::Buff;
    guard->effectAttrs = {{.type = EffectAttrType::DodgeChance, .value = 0.2F, .duration = 2}};
    // The first hero can pay the 5 points; the second is left with 4, one too few, and so must go
    // without.
    guard->cost = 5;
    Hero(0)->unitAbilityList = {guard};
    // The list holds shared pointers, so the second hero gets a clone; otherwise a use by one hero
    // would show on the other's ability too.
    Hero(1)->unitAbilityList = {guard->Clone()};
    Hero(1)->AP = 4;
    const int points = Hero(0)->AP;

    // The first press only warns and spends nothing. The second ends the turn and buys the guard
    // for whoever can pay.
    Hub().uiHUD->OnNewEndTurnPress();
    EXPECT_TRUE(Hub().uiHUD->endTurnConfirmUI->IsOpen());
    EXPECT_FALSE(GameControlQN::IsTurnPassing());

    Hub().uiHUD->OnNewEndTurnPress();
    EXPECT_TRUE(GameControlQN::IsTurnPassing());
    EXPECT_EQ(Hero(0)->AP, points - 5);
    EXPECT_TRUE(Hero(0)->CheckForAbility("Guard"));
    EXPECT_FALSE(UIWidgetsHUD::CheckUnitForGuard(Hero(0)));
    EXPECT_FALSE(Hero(1)->CheckForAbility("Guard"));
}

TEST_F(HudTest, UndoRefundsOnlyAMoveThatIsReallyTakenBack) {
    StartWithActionPoints();
    Select(Hero(1));
    const int points = Hero(1)->AP;
    Hero(1)->Move(At(2, 2), false);
    RunUntilIdle();
    const int left = Hero(1)->AP;
    // If the walk had cost nothing, the refund checks below would prove nothing.
    ASSERT_LT(left, points);

    // A hero who cannot move cannot walk back, so the undo fails and must keep its hands off the
    // points. Once the bar is lifted, the same call brings back both the tile and the points.
    Hero(1)->movementDisabled = 1;
    Hub().OnUndoMoveBUtton();
    EXPECT_EQ(Hero(1)->AP, left);

    Hero(1)->movementDisabled = 0;
    Hub().OnUndoMoveBUtton();
    RunUntilIdle();
    EXPECT_EQ(Hero(1)->occupiedTile, At(0, 2));
    EXPECT_EQ(Hero(1)->AP, points);
}

// A walk that a watcher has fired on cannot be taken back, as one onto a pick-up cannot: the shot stays fired.
TEST_F(HudTest, AWalkThatDrewFireCannotBeUndone) {
    // The unwatched round is the control: the same walk from (0, 2) to (4, 2) can be undone when
    // nobody fires.
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        Start();
        const Ref<UnitQN> sniper = UnitAt(11, 2);
        sniper->overwatching = watched;
        // The watcher stands in column 11 of the same row, so a reach of 8 covers the path from
        // column 3 on. The walk starts out of reach and ends 7 columns away.
        sniper->attackRangeMax = 8;
        Select(Hero(1));
        const int life = Hero(1)->HP;
        Hero(1)->Move(At(4, 2), false);
        RunUntilIdle();
        ASSERT_EQ(Hero(1)->HP < life, watched) << "the watcher fires only when it watches";
        EXPECT_EQ(Hub().IsUndoMoveOffered(), !watched);
        Hub().OnUndoMoveBUtton();
        RunUntilIdle();
        EXPECT_EQ(Hero(1)->occupiedTile, watched ? At(4, 2) : At(0, 2));
    }
}

TEST_F(HudTest, AnAimGivenUpKeepsTheWalkUndoableButAShotTakesTheChance) {
    Start();
    Select(Hero(1));
    Hero(1)->Move(At(1, 1), false);
    RunUntilIdle();
    ASSERT_TRUE(Hub().IsUndoMoveOffered());
    const auto& abilities = Hero(1)->unitAbilityList;
    // Any ability that has to be aimed and accepts every unit will do; it is looked up by these
    // properties so that the test does not depend on its place in the list.
    const auto aimed = std::ranges::find_if(abilities, [](const AbilityPtr& ability) {
        return ability->requireTargetSelection && ability->targetType == AbilityTargetType::AllUnits;
    });
    ASSERT_NE(aimed, abilities.end());
    const int slot = static_cast<int>(aimed - abilities.begin());
    // Plenty of points, so that cost cannot be the reason for a refusal.
    Hero(1)->AP = 200;
    UIWidgetsAbilityButtons& bar = *Hub().uiAbilityButtons;

    bar.OnActivateAbilityStandalone(slot);
    EXPECT_FALSE(Hub().IsUndoMoveOffered());
    // Activating the slot that is being aimed gives the aim up. Nothing has happened on the board,
    // so the undo is offered again.
    bar.OnActivateAbilityStandalone(slot);
    EXPECT_FALSE(GridManager::IsInTargetTileSelectMode());
    EXPECT_TRUE(Hub().IsUndoMoveOffered());

    bar.OnActivateAbilityStandalone(slot);
    Hero(1)->UnitAbilityTargetSelected(At(1, 0));
    RunUntilIdle();
    // The use count proves that the shot was really fired. Leaving target selection is the same
    // step that gave the undo back above, but after a shot it must not.
    ASSERT_EQ((*aimed)->useCount, 1);
    bar.ExitUnitAbilityTargetSelect();
    EXPECT_FALSE(Hub().IsUndoMoveOffered());
}

TEST_F(HudTest, EveryRefusalOfAnAbilityIsExplained) {
    Start();
    UnitQN& hero = *Hero(0);
    UnitAbility& ability = *hero.unitAbilityList.at(0);
    // The points cover the cost exactly, so raising the cost by one is enough for the third case.
    hero.AP = ability.totalCost;
    // Each obstacle comes before those already in place.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { ability.cooldown = 1; }, "On Cooldown - Wait 1 Turn"},
        {[&] { ability.cooldown = 2; }, "On Cooldown - Wait 2 Turns"},
        {[&] { ++ability.totalCost; }, "Insufficient Action Points"},
        {[&] { ability.useCount = ability.useLimit = 1; }, "Ability is used up"},
        {[&] { hero.abilityDisabled = 1; }, "Abilities are disabled"},
        {[&] { hero.stun = 1; }, "Unit is stunned"}};
    // Obstacles pile up and are never removed, so each message also shows which reason outranks
    // the others: in the last round cooldown, cost, use limit and disabling all still apply, and
    // only the stun is named.
    for (const auto& [obstruct, message] : cases) {
        obstruct();
        Hub().uiAbilityButtons->OnActivateAbilityStandalone(0);
        EXPECT_EQ(LastMessage(), message);
    }
    const auto shown = Hub().msgList.size();
    // Slot 8 is the ninth; neither a click nor a hover there may produce a message.
    Hub().uiAbilityButtons->OnActivateAbilityStandalone(8);
    Hub().uiAbilityButtons->OnHoverItemStandalone(8);
    EXPECT_EQ(Hub().msgList.size(), shown);
}

TEST_F(HudTest, AbilityDetailsShowProgressAndTheFavouriteIsSaved) {
    Start();
    UIWidgetsAbilityButtons& bar = *Hub().uiAbilityButtons;
    UnitAbility& ability = *Hero(0)->unitAbilityList.at(1);
    ability.cdDuration = 3;
    ability.cooldown = 2;
    ability.useLimit = 0;
    bar.OnAbilitySlotClick(bar.buttonList[1].rootObj);
    // The label counts the turns already waited: 3 in all less 2 still to go is 1. A use limit of
    // 0 stands for none.
    EXPECT_EQ(bar.lbCoolDown->text, "Cooldown: 1 / 3");
    EXPECT_EQ(bar.lbUseNumber->text, "No Limit");
    bar.OnHoverAbilityButton(bar.buttonList[1].rootObj, true);
    // Hovering describes the ability in general, so it gives the full duration instead of the
    // progress.
    EXPECT_EQ(bar.lbCoolDown->text, "Cooldown: 3");

    bar.OnSetFavourite();
    // The favourite is the slot clicked last, stored by index under the first hero's key, and only
    // its icon is lit.
    EXPECT_EQ(Prefs().GetInt(HeroStatKey(0, " Quick Ability Index")), 1);
    EXPECT_TRUE(bar.favouriteIcons[1]->IsActiveSelf());
    EXPECT_FALSE(bar.favouriteIcons[0]->IsActiveSelf());
}

TEST_F(HudTest, APerkIsPaidForOnceAndRefusedWithoutPoints) {
    Start();
    UIWidgetsPerkMenu& menu = *Hub().uiPerkMenu;
    const PerkPtr perk = PerkManagerQN::perkList.at(0);
    // One point short of the price, the closest case that must still be refused.
    PerkManagerQN::instance->point = perk->cost - 1;
    menu.Show();
    EXPECT_EQ(menu.lbPerkStatus->text, "Insufficient Points");
    menu.OnUnlockPerkButton();
    EXPECT_EQ(LastMessage(), "Insufficient Command Points");
    EXPECT_FALSE(perk->unlocked);

    PerkManagerQN::instance->point = 3 * perk->cost;
    menu.OnUnlockPerkButton();
    // There are points enough for this second press, so only the perk's being unlocked can stop
    // it. One payment out of three times the cost leaves twice the cost.
    menu.OnUnlockPerkButton();
    EXPECT_EQ(LastMessage(), perk->name + " Activated");
    EXPECT_EQ(Hub().perkPointNum->text, std::to_string(2 * perk->cost));

    // Points enough, but a perk that must come first is missing: the status does not blame the points.
    const auto waiting = std::ranges::find_if(PerkManagerQN::perkList, [](const PerkPtr& each) {
        // Asking with 1000 points rules out price as the obstacle, so what remains is a perk held
        // back by its prerequisite.
        return !each->prereq.empty() && each->IsAvailable(1000) == kPerkNeedsPrerequisite;
    });
    ASSERT_NE(waiting, PerkManagerQN::perkList.end());
    PerkManagerQN::instance->point = 1000;
    // StepSelection takes a distance and not an index, hence the difference: to reach index 5 from
    // 2 it is given 3.
    menu.StepSelection(static_cast<int>(waiting - PerkManagerQN::perkList.begin()) - menu.selectedPerkID);
    EXPECT_EQ(menu.lbPerkStatus->text, "Locked");
    EXPECT_EQ(menu.lbRequire->text, "Requires: " + (*waiting)->PrerequisiteNames());
    EXPECT_FALSE(menu.buttonUnlock->IsActiveSelf());
    // Without points the status names them again, although the prerequisite is still missing: the
    // shortage is reported first.
    PerkManagerQN::instance->point = 0;
    menu.UpdatePerkInfo();
    EXPECT_EQ(menu.lbPerkStatus->text, "Insufficient Points");

    menu.SetShowPlayerPoint(false);
    EXPECT_EQ(menu.lbPlayerPoint->text, "");
    // The points change while the label is hidden, so showing it again has to fetch the present
    // number and not bring back the old text.
    PerkManagerQN::instance->point = 7;
    menu.SetShowPlayerPoint(true);
    EXPECT_EQ(menu.lbPlayerPoint->text, "Points: " + std::to_string(PerkManagerQN::SpendablePoints()));
}

// One row of the payout test: the difficulty stored in the preferences and the gold that a victory
// should then add.
struct Award {
    float difficulty;
    int gold;
};

class GoldAwardTest : public BattleScreensTest, public testing::WithParamInterface<Award> {};

TEST_P(GoldAwardTest, VictoryPaysOnceByDifficulty) {
    // The difficulty is stored before the battle starts, so the whole battle runs under it.
    Prefs().SetFloat("DifficultyValue", GetParam().difficulty);
    Prefs().SetString("DifficultyText", "chosen");
    Start();
    SetSlotGold(1000);
    GameControlQN::instance->winPointReward = 101;
    GameControlQN::instance->goldCollectedInPlay = 40;
    Hub().rManager = nullptr; // A worthless find would add to the award.
    // Searching the area pays only once the victory has been booked, so this early call must leave
    // the gold at 1000.
    Hub().OnSearchArea();
    EXPECT_EQ(SlotGold(), 1000) << "paid before the victory";

    // Leaving and searching twice stands for repeated presses; the sum below contains the award
    // once.
    for (int press = 0; press < 2; ++press) {
        Hub().LeaveArea();
        Hub().OnSearchArea();
    }
    EXPECT_EQ(SlotGold(), 1000 + GetParam().gold);
    EXPECT_EQ(GameControlQN::instance->pointGain, 101);
    EXPECT_EQ(Hub().goldCollectedLbl->text, "Gold Awarded: " + std::to_string(GetParam().gold));
}

// The reward is 101 and the gold collected 40 in every row. At 0.5 the award is their plain sum,
// 141; the lower difficulty pays 51 less and the higher one 25 more.
INSTANTIATE_TEST_SUITE_P(Difficulties, GoldAwardTest,
                         testing::Values(Award{0.25F, 90}, Award{0.5F, 141}, Award{1, 166}));

// The enemies were made as Normal ones when no difficulty had been chosen, and the victory pays as Normal too.
TEST_F(HudTest, AVictoryBeforeAnyDifficultyWasChosenPaysAsNormal) {
    Start();
    // The keys go only after the start, so the payout finds none and has to fall back by itself.
    // The result must equal the 0.5 row above.
    Prefs().DeleteKey("DifficultyValue");
    Prefs().DeleteKey("DifficultyText");
    GameControlQN::instance->winPointReward = 101;
    GameControlQN::instance->goldCollectedInPlay = 40;
    Hub().rManager = nullptr;
    Hub().LeaveArea();
    Hub().OnSearchArea();
    EXPECT_EQ(Hub().goldCollectedLbl->text, "Gold Awarded: 141");
}

TEST_F(HudTest, ABattleWonDuringTheComputersTurnLeavesNoSpeedButtonOnTheSpoils) {
    Start();
    Hub().uiHUD->OnNewEndTurnPress();
    // Waiting until the speed button is fully out matters: if it had never appeared, its absence
    // at the end would say nothing.
    ASSERT_TRUE(RunUntil([] { return Hub().fastForwardTween->Progress() == 1; }));
    GameControlQN::BattleEnded(0);
    Run(3);
    Hub().OnSearchArea();
    Run(1);
    EXPECT_EQ(Hub().fastForwardTween->Progress(), 0);
}

TEST_F(HudTest, ScoreAddsUpAfterAVictoryAndShowsTheStoredPointsAfterADefeat) {
    Start();
    UIWidgetsGameOverMenu& result = *Hub().uiGameOverMenu;
    GameControlQN::instance->winPointReward = 20;
    GameControlQN::instance->pointGain = 30;
    GlobalStatsQN::playerPoint = 130;
    result.Show(0);
    EXPECT_EQ(result.lbOutcome->text, "VICTORY");
    // The lines are gain besides the victory, victory reward, and points held before: 30 - 20 =
    // 10, then 20, then 130 - 30 = 100. They add up to the stored 130.
    EXPECT_EQ(result.lbStats->text, "10\n20\n100");
    result.Show(1);
    EXPECT_EQ(result.lbOutcome->text, "DEFEAT");
    // After a defeat nothing is split off: the gain of 30 stands whole, the reward is 0 and the
    // stored 130 is shown as it is.
    EXPECT_EQ(result.lbStats->text, "30\n0\n130");
    EXPECT_FALSE(result.gameWinItems->IsActiveSelf());
}

TEST_F(HudTest, ABattleGivenUpDuringTheComputersTurnIsNotSavedBehindTheFade) {
    Start();
    // Ending a turn normally leaves an automatic save. The flag is up before the turn ends, so no
    // battle may be on record afterwards.
    Hub().exitingLevel = true;
    EndTurn();
    EXPECT_FALSE(IsBattleInProgress());
}

TEST_F(HudTest, TheAutoSaveIsReloadedWhileTheResultPanelsRestartBeginsAfresh) {
    // Must be called right after a reload is asked for, while the old hub still stands. It waits
    // until that hub is gone and another has taken its place, because either condition alone could
    // hold too early. A failed assertion inside leaves only this lambda, not the test.
    const auto awaitReload = [this] {
        const Ref<UIWidgets> old = UIWidgets::instance;
        ASSERT_TRUE(RunUntil([&] { return !old && UIWidgets::instance; }));
        BeginFight();
    };
    Start();
    EndTurn();
    const int life = Hero(1)->HP;
    // The health is spoilt after the save was made, so finding the old value again proves that it
    // came from the save.
    Hero(1)->HP = 1;
    Hub().uiPauseMenu->OnLoadAutoSave();
    awaitReload();
    EXPECT_EQ(GameControlQN::roundCounter, 2);
    EXPECT_EQ(Hero(1)->HP, life);

    GameControlQN::BattleEnded(kEnemyFactionID);
    Hub().uiGameOverMenu->OnLootButton();
    EXPECT_TRUE(Hub().uiInvMenu->isOn);
    Hub().uiGameOverMenu->OnRestartButton();
    awaitReload();
    // The automatic save stands at round 2, so a count of 1 shows that the restart did not resume
    // it.
    EXPECT_EQ(GameControlQN::roundCounter, 1);
}

TEST_F(HudTest, RestartBeforeTheInventoryIsLoadedKeepsItAndWinsOverLaterPresses) {
    // Only the level is loaded here and the fight is not begun, so the restart comes while the
    // hero's items still exist only in the preferences. Saving the inventory at this moment would
    // overwrite them with nothing.
    const std::string level = LoadLevel("board: {map: P . a}\nunits: {a: Goblin Raider}");
    const std::string key = HeroItemKey(0, "WeaponSlotQuality");
    Prefs().SetString(key, "Legendary");
    Hub().uiPauseMenu->OnRestartButton();
    // The first way out has already been chosen; a later press must not change which level is
    // loaded.
    Hub().uiPauseMenu->OnMenuButton();
    EXPECT_EQ(Prefs().GetString(key), "Legendary");
    EXPECT_EQ(Prefs().GetString("LevelToLoad"), level);
    EXPECT_TRUE(Hub().exitingLevel);
}

} // namespace
} // namespace sixfold
