// The immediate-mode screens, worked as a player works them.

#include "build_info.h"
#include "engine/core/clock.h"
#include "engine/core/scenes.h"
#include "engine/data/content_index.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/immediate/ui.h"
#include "game/battle_ui/immediate/ui_ability_buttons.h"
#include "game/battle_ui/immediate/ui_game_over.h"
#include "game/battle_ui/immediate/ui_overlay.h"
#include "game/battle_ui/immediate/ui_setup.h"
#include "game/battle_ui/immediate/ui_setup_unit.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/effect_overlay.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/unit_qn.h"
#include "playtest/battle_bot.h"
#include "playtest/board_touch.h"
#include "playtest/controls.h"
#include "playtest/fit_party.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace sixfold {
namespace {

// The Straw Man cannot walk (movementRange 0) and has 500 hit points to absorb blows, so a duel
// stays as a test arranges it. The first line of a map is row 0: in Duel the enemy stands at
// column 3 of it, with a deployment tile beside him at column 2. The rewards of 7 and 20 return in
// the sums of the result screen.
constexpr const char* kContent = R"(
unit Straw Man: {like: [Person, Enemy, Swordsman], figure: Goblin Raider, fullHP: 500, movementRange: 0, defend: 0,
  armour: Light, critDef: 1, isFearless: true, pointReward: 7, courage: 0.5, attackRangeMax: 6,
  meleeDamage: [3, 4], rangeDamage: [7, 8], attMelee: 0.9, attRange: 0.7, criticalMelee: 0.05, criticalRange: 0.15}

level Duel:
  scene: Skirmish Battle
  biome: forest
  stance: Passive
  board: {map: ". . P a .\n . . . . .\nP P P P P"}
  units: {a: Straw Man}

level Duel For Points:
  base: Duel
  rules: {loadMode: UsePersistantData, winPointReward: 20}

level Campaign Battle:
  biome: forest
  rules: {nextScene: Main Menu, mainMenu: Main Menu}
  board: {map: "P P P P P P . . a"}
  units: {a: Straw Man}

scene Plain Setup:
  base: Skirmish Setup
  children:
    Backdrop: remove
    Setup:
      UISetup: {startingPlayerPoint: 11, nextScenes: ["", Duel, ""]}

scene Persistent Setup:
  base: Plain Setup
  children:
    Setup:
      UISetup: {loadMode: UsePersistantData, randomNextScene: false, nextScene: Duel For Points}
)";

// Filters a copy, so the store stays as it is. Keys outside the slots and the player's own, such
// as a volume, may then change without upsetting a comparison.
PrefStore::Values SlotValues(const PrefStore& store) {
    PrefStore::Values values = store.All();
    std::erase_if(values, [](const auto& entry) {
        return !entry.first.starts_with("Slot") && !entry.first.starts_with("Player") && entry.first != "ActiveSlot";
    });
    return values;
}

class SkirmishTest : public testing::Test {
protected:
    SkirmishTest() { player.Content().AddText(kContent); }
    // Runs at the end of each test while the player still exists, so a fault fails a test that
    // never looked for one.
    ~SkirmishTest() override { EXPECT_EQ(player.Faults(), 0); }

    void Click(std::initializer_list<const char*> controls) {
        for (const char* control : controls) ClickControl(player, control);
        player.Step(2);
    }
    bool Shows(std::string_view text) {
        return player.WaitUntil([text] { return IsTextShown(text); }, 5);
    }
    bool Enters(std::string_view scene) {
        // The count tells a scene that is entered again from the one still active under the same
        // name, as after a restart. It is read at the call, so a change completed earlier goes
        // unseen; the tests therefore use ClickControl() before this, without the extra steps of
        // Click().
        const int before = Scenes::EnteredCount();
        return player.WaitUntil([&] { return Scenes::EnteredCount() > before && Scenes::ActiveName() == scene; });
    }
    /// One hero, beside the enemy.
    void StartDuel(const char* hero, const char* setup = "Plain Setup") {
        player.LoadScene(setup);
        Click({hero, "Select", "Start Battle"});
        Deploy();
    }
    void Deploy() {
        // A failure here returns from this helper only, and the calling test runs on with no unit
        // placed.
        ASSERT_TRUE(Shows("Unit remained to be deployed: 1"));
        PressTile(player, At(2, 0));
        BeginBattle(player);
        player.Wait(1);
    }
    static Ref<Tile> At(int column, int row) { return GridManager::TileAt(column, row); }
    // Looked up afresh at each call, so it still finds the hero after a restart has built the
    // battle again.
    static Ref<UnitQN> Hero() { return UnitControl::GetAllUnitsOfFaction(kHeroFactionID).at(0); }
    static Ref<UnitQN> Enemy() { return UnitControl::GetAllUnitsOfFaction(kEnemyFactionID).at(0); }
    static void Kill(Ref<UnitQN> unit) { unit->ApplyDamage(unit->HP); }

    Player player{{.contentDir = std::string(kSourceDir) + "/content"}};
};

TEST_F(SkirmishTest, UnitsAndPerksShareOnePoolThatNeverRunsNegative) {
    // Belongs to the campaign slot. The skirmish must not draw on it, and the last check finds no
    // perk points at all.
    Prefs().SetInt(SlotKey(" Perk Point Total"), 50);
    player.LoadScene("Plain Setup");
    Click({"Start Battle"});
    EXPECT_FALSE(Scenes::IsChangePending()) << "a battle needs a unit";

    // A unit costs 5 of the 11 points: two leave 1, so the third click on Select buys nothing.
    Click({"Select", "Select", "Select"});
    EXPECT_EQ(UISetupUnit::selectedUnits.size(), 2U);
    EXPECT_TRUE(Shows("Point: 1"));

    Click({"Perk", "Field Medics"});
    EXPECT_TRUE(Shows("Require 2point"));
    // Honed Edges takes the last point, so Field Rations, though chosen, offers no Unlock.
    Click({"Honed Edges", "Unlock", "Field Rations"});
    EXPECT_EQ(UISetup::playerPoint, 0);
    EXPECT_FALSE(FindUsableControl("Unlock"));

    // Both units are paid back, 5 each, but the unlocked perk is not, which makes 10 and not 11.
    // With enough points for Field Medics, the screen now names the perk it still lacks.
    Click({"Unit", "Selected 1", "Remove", "Remove", "Perk", "Field Medics"});
    EXPECT_EQ(UISetup::playerPoint, 10);
    EXPECT_TRUE(Shows("Require: Field Rations"));

    Click({"Unit", "Select"});
    ClickControl(player, "R");
    ASSERT_TRUE(Enters("Plain Setup"));
    EXPECT_EQ(UISetup::playerPoint, 11);
    EXPECT_TRUE(UISetupUnit::selectedUnits.empty());
    EXPECT_EQ(PerkManagerQN::perkPoint, 0);
}

TEST_F(SkirmishTest, WithNothingOnOfferThereIsNoSheetAndNothingToSelect) {
    player.LoadScene("Plain Setup");
    // Emptied after the scene has loaded, so the screen must cope with a list that has nothing at
    // the chosen place.
    UISetup::instance->uiUnit->availableUnits.clear();
    Click({"Select"});
    EXPECT_FALSE(IsTextShown("Hit Point:"));
    EXPECT_EQ(UISetup::playerPoint, 11);
}

TEST_F(SkirmishTest, TheStatSheetShowsTheFiguresOfEachAttackMode) {
    player.LoadScene("Plain Setup");
    UISetup::instance->uiUnit->availableUnits = {Templates::Find<UnitQN>("Units/Straw Man")};
    Click({"More Details"});
    // The values stand in the order damage, hit chance, critical chance, range. Melee always shows
    // a range of 1. Range shows 2-6, or just 6 when the least range is 0, while Hybrid shows only
    // the 6 even with a least range of 2.
    const std::tuple<AttackMode, int, const char*> cases[] = {
        {AttackMode::Melee, 2, "3-4\n90%\n5%\n1\n"},
        {AttackMode::Range, 2, "7-8\n70%\n15%\n2-6\n"},
        {AttackMode::Range, 0, "7-8\n70%\n15%\n6\n"},
        {AttackMode::Hybrid, 2, "3-4/7-8\n90/70%\n5/15%\n6\n"},
    };
    for (const auto& [mode, leastRange, values] : cases) {
        // Changed in place while the sheet is open, so the sheet has to read the unit again to
        // show the new figures. The changes stay on the unit, which is why each case sets both
        // fields.
        UnitQN& unit = *UISetup::instance->uiUnit->availableUnits[0];
        unit.attackMode = mode;
        unit.attackRangeMin = leastRange;
        EXPECT_TRUE(Shows(values)) << testing::PrintToString(VisibleTexts());
    }
}

TEST_F(SkirmishTest, PerksAndLeftOverPointsGoIntoTheBattleAndItsRestart) {
    player.LoadScene("Plain Setup");
    // Of 11 points the unit takes 5 and Field Rations 1, so 5 go into the battle.
    Click({"Select", "Perk", "Field Rations", "Unlock", "Start Battle"});
    Deploy();
    EXPECT_EQ(Hero()->HP, Hero()->fullHP + 10);

    const int damage = Hero()->GetRangeDamageMin();
    Click({"Perk Menu", "Honed Edges", "Unlock"});
    EXPECT_TRUE(Shows("Point: 4"));
    EXPECT_EQ(Hero()->GetRangeDamageMin(), damage + 2);

    // The restart returns to the state at the start of the battle: the perk from the setup still
    // gives its 10 hit points, while the one bought in battle is gone and its point is back, 5
    // instead of 4.
    Click({"Pause Menu", "Restart"});
    Deploy();
    EXPECT_EQ(Hero()->GetFullHP(), Hero()->fullHP + 10);
    EXPECT_EQ(Hero()->GetRangeDamageMin(), damage);
    EXPECT_EQ(PerkManagerQN::GetPoint(), 5);
}

TEST_F(SkirmishTest, ACampaignInMidBattleIsNeitherSeenNorTouched) {
    SetActiveSlot(2);
    WriteFitParty(5);
    Prefs().SetInt(SlotKey(" Perk Point Total"), 9);
    Prefs().SetFlag(SlotKey(" UlfInParty"), true);
    player.LoadScene("Campaign Battle");
    PlayTurns(player, 1);
    ASSERT_TRUE(IsBattleInProgress());
    // Set in memory only after the turn was played, to figures unlike the 9 in the store, so that
    // a value merely read back from there would show up as a difference.
    PerkManagerQN::perkPoint = 3;
    GlobalStatsQN::SetPlayerPoint(12);
    // Gathers the stores together with the static values in memory, since a skirmish could disturb
    // either. It is called once before the skirmish and once after the return to the main menu.
    const auto campaign = [] {
        return std::tuple(SlotValues(Prefs()), FilePrefs().All(), GlobalStatsQN::GetPlayerUnitList(),
                          GlobalStatsQN::playerPoint, PerkManagerQN::perkPoint);
    };
    const auto before = campaign();

    player.LoadScene("Plain Setup");
    ClickControl(player, "R");
    ASSERT_TRUE(Enters("Plain Setup"));
    Click({"Psychic Male", "Select", "Perk", "Honed Edges", "Unlock"});
    EXPECT_TRUE(Shows("PerkPoint: 1"));
    Click({"Start Battle"});
    Deploy();
    // The one hero chosen and the Straw Man. Any member of the campaign's party on the board would
    // raise the count, and a campaign bonus would show in the hit points checked next.
    EXPECT_EQ(UnitControl::GetAllUnitCount(), 2);
    EXPECT_EQ(Hero()->GetFullHP(), Templates::Find<UnitQN>("Units/Psychic Male")->fullHP);
    Click({"Perk Menu", "Unlock", "X"});
    PlayTurns(player, 2);
    Kill(Enemy());
    ClickControl(player, "Main Menu");
    ASSERT_TRUE(Enters("Main Menu"));
    EXPECT_EQ(campaign(), before);
}

TEST_F(SkirmishTest, EscapeLeavesTheTargetThenThePerkMenuAndOnlyThenPauses) {
    player.LoadScene("Plain Setup");
    Click({"Sniper Male", "Select", "Start Battle"});
    ASSERT_TRUE(Shows("Unit remained"));
    player.Press(Key::Escape);
    EXPECT_EQ(Clock::TimeScale(), 1) << "deployment has no pause menu";
    Deploy();

    // From here each Escape may undo one layer only: first the aiming, then the perk menu, and
    // with nothing left open the next one stops the clock.
    Click({"Skill 1"});
    ASSERT_TRUE(GridManager::IsInTargetTileSelectMode());
    player.Press(Key::Escape);
    EXPECT_FALSE(GridManager::IsInTargetTileSelectMode() || Hero()->activeAbilityPendingTarget);
    Click({"Perk Menu"});
    player.Press(Key::Escape);
    EXPECT_FALSE(IsTextShown("PerkPoint") || IsTextShown("Paused"));

    player.Press(Key::Escape);
    EXPECT_EQ(Clock::TimeScale(), 0);
    const Rect slider = WaitForControl(player, "Music Volume").area;
    // A click 45.6% along the slider should set about that volume; the tolerance of 0.01 allows
    // for rounding to pixels.
    player.Click({slider.x + slider.width * 0.456F, slider.Center().y});
    EXPECT_NEAR(options::kMusic.Value(), 0.456F, 0.01F);
    EXPECT_TRUE(GameControlQN::IsCursorOnUI({100, 400})) << "the board is out of reach";
    player.Press(Key::Escape);
    EXPECT_EQ(Clock::TimeScale(), 1);
}

TEST_F(SkirmishTest, AimingEndsWithARightClickADeselectionOrTheTurn) {
    StartDuel("Sniper Male");
    // The turn's end comes last, so no later pass has to wait for the enemy to finish. Each pass
    // selects the hero and aims anew, because the previous ending has undone it.
    const std::function<void()> endings[] = {
        [&] {
            player.Click({640, 600}, MouseButton::Right);
        },
        [&] { GridManager::Deselect(); },
        [&] { Click({"Next Turn"}); },
    };
    for (const auto& end : endings) {
        PressTile(player, Hero()->occupiedTile);
        Click({"Skill 1"});
        ASSERT_TRUE(UI::instance->uiAbility->IsOn());
        end();
        EXPECT_FALSE(UI::instance->uiAbility->IsOn() || Hero()->activeAbilityPendingTarget);
        player.Click({640, 600}, MouseButton::Right);
    }
}

TEST_F(SkirmishTest, ATurnThatBeginsBehindThePauseMenuStillGetsItsButtons) {
    StartDuel("Sniper Male");
    Click({"Next Turn"});
    // Two waits are needed: the first catches the action that opens round 2, the second its end.
    // Waiting only for a quiet moment could succeed before the round has begun.
    ASSERT_TRUE(
        player.WaitUntil([] { return GameControlQN::roundCounter == 2 && GameControlQN::IsActionInProgress(); }));
    ASSERT_TRUE(player.WaitUntil([] { return !GameControlQN::IsActionInProgress(); }));
    // Pauses through the screen itself at the moment the action ends, so the player's move begins
    // while the menu covers the buttons.
    UI::instance->TogglePause();
    player.Wait(1);
    ASSERT_TRUE(IsPlayersMove());
    Click({"Resume"});
    EXPECT_TRUE(FindUsableControl("Next Turn") && FindUsableControl("Skill 0"));
}

TEST_F(SkirmishTest, TheOverlayForetellsAWalkAndABlowWhichWaitsForItsAnimation) {
    // Has to be set before the duel starts, as the costs in action points are checked below.
    Prefs().SetInt(options::kBattleModeKey, 1);
    StartDuel("Combat Droid Male");
    TouchTile(player, At(0, 0));
    // From column 2 to column 0 are two steps, hence twice the cost of one.
    EXPECT_TRUE(Shows(fmt::format("{}AP", 2 * Hero()->APCostMove)));

    // The later wait for lost hit points needs a blow that lands; a miss would let it run out.
    Hero()->autoHitWithMeleeAttacks = true;
    TouchTile(player, At(3, 0));
    EXPECT_TRUE(Shows("%chance to hit\nDamage: "));
    // What gets through armour that leaves the least a hit can do.
    Enemy()->armorType = 99;
    Enemy()->damageReduc = 1000;
    // The tile is not touched again: the forecast must follow the enemy's changed values while it
    // is on the screen.
    EXPECT_TRUE(Shows("Damage: 1-1"));
    Enemy()->damageReduc = 0;
    EXPECT_TRUE(Shows(fmt::format("{}AP", Hero()->APCostAttack)));
    EXPECT_TRUE(Shows("Target will counter attack"));
    EXPECT_FALSE(IsTextShown("Critical Chance"));
    Enemy()->counterAttackRemain = 0;
    EXPECT_TRUE(Shows("No Counter Attack"));

    // The first touch only showed the forecast; the second on the same tile strikes. The damage
    // must wait for the animation, so 0.2 after the flag is seen the hit points are still full,
    // and once they drop the flag is down.
    TouchTile(player, At(3, 0));
    ASSERT_TRUE(player.WaitUntil([] { return UIWidgets::waitForHit; }, 2));
    player.Wait(0.2F);
    EXPECT_EQ(Enemy()->HP, Enemy()->fullHP);
    ASSERT_TRUE(player.WaitUntil([] { return Enemy()->HP < Enemy()->fullHP; }, 1));
    EXPECT_FALSE(UIWidgets::waitForHit);

    // A reference to the live list, so the last wait can see it run empty as the texts expire.
    const auto& texts = UI::instance->uiOverlay->effectOverlayList;
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(Shows(texts.back()->msg));
    EXPECT_TRUE(player.WaitUntil([&] { return texts.empty(); }, 2));
}

TEST_F(SkirmishTest, ADefeatStaysADefeatAndCanBeFoughtAgain) {
    StartDuel("Sniper Male");
    Kill(Hero());
    ASSERT_TRUE(Shows("DEFEATED"));
    // A key press on the result screen must not turn the defeat into something else.
    player.Press(Key::Z);
    EXPECT_TRUE(IsTextShown("DEFEATED"));
    EXPECT_FALSE(IsTextShown("Kill Bonus"));
    ClickControl(player, "Restart");
    // The scene has the same name as the one just lost, so only the count of entered scenes proves
    // the restart.
    EXPECT_TRUE(Enters("Duel"));
}

TEST_F(SkirmishTest, WithPersistentPointsTheChoiceIsStoredAndTheResultAddsUp) {
    StartDuel("Sniper Male", "Persistent Setup");
    EXPECT_EQ(Prefs().GetInt("PlayerUnitCount"), 1);
    Kill(Enemy());
    ASSERT_TRUE(Shows("VICTORIOUS"));
    // 7 for the Straw Man, 20 for the victory and 30 already held, which add up to the 57 below.
    EXPECT_TRUE(IsTextShown("7\n20\n30"));
    EXPECT_TRUE(IsTextShown("57"));
}

TEST_F(SkirmishTest, ADefeatBanksNoPointsAndItsResultSaysSo) {
    StartDuel("Sniper Male", "Persistent Setup");
    const int stored = GlobalStatsQN::playerPoint;
    // Set by hand because the only enemy is left alive. The result lists these 5 as gained, with 0
    // for a victory, yet the total stays at the stored points instead of 5 more.
    GameControlQN::instance->pointGain = 5;
    Kill(Hero());
    ASSERT_TRUE(Shows("DEFEATED"));
    EXPECT_EQ(GlobalStatsQN::playerPoint, stored);
    EXPECT_EQ(UI::instance->uiGameOver->statsTxt, fmt::format("5\n0\n{}", stored));
    EXPECT_EQ(UI::instance->uiGameOver->pointTxt, std::to_string(stored));
}

TEST_F(SkirmishTest, AControllerCanDeployByItsPointer) {
    player.LoadScene("Plain Setup");
    Click({"Select", "Start Battle"});
    ASSERT_TRUE(Shows("Unit remained"));
    player.Wait(2);
    // The pointer takes over from where the mouse left it.
    player.MoveMouse(AimAtTile(player, At(2, 2)));
    for (int press = 0; press < 3; ++press) player.Press(PadButton::A);
    EXPECT_TRUE(At(2, 2)->unit);
    player.MoveMouse(*WaitForControl(player, "Start Battle").point);
    for (int press = 0; press < 2; ++press) player.Press(PadButton::A);
    EXPECT_TRUE(UI::instance->battleStarted);
}

} // namespace
} // namespace sixfold
