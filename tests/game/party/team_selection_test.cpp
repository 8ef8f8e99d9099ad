/*
 * Drives the screens on which a party is chosen, renamed, replaced or given perks, and checks what
 * the next battle would field. Heroes and perks draw on one pool, UIWidgetsSetup::playerPoint,
 * which is static and can be set by a test to reach a limit. A choice lives in
 * UIWidgetsUnitSelection until Next stores it; Saved then reads the classes from the prefs and
 * Party asks GlobalStatsQN, so both can be compared. Several tests visit a number of screens in a
 * row and write the party anew for each.
 */
#include <fmt/format.h>

#include "engine/animation/clip_animation.h"
#include "engine/core/lists.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"
#include "game/campaign/scene_flow.h"
#include "game/party/character_viewer.h"
#include "game/party/class_select.h"
#include "game/party/hero_classes.h"
#include "game/party/merc_manager.h"
#include "game/party/team_saver.h"
#include "game/party/ui_widgets_setup.h"
#include "game/party/ui_widgets_unit_select_info.h"
#include "game/party/ui_widgets_unit_selection.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/unit_qn.h"
#include "playtest/controls.h"
#include "playtest/fit_party.h"
#include "support/interface_test.h"

namespace sixfold {
namespace {

using Names = std::vector<std::string>;

class TeamSelectionTest : public InterfaceTest {
protected:
    TeamSelectionTest() { WriteNewGameDefaults(false); }

    static Ref<UIWidgetsUnitSelection> Selection() { return UIWidgetsUnitSelection::instance; }
    // Takes two steps, as a card is first marked and the switch button then moves it. The same
    // switch button takes a hero out again when a member of the team was marked last.
    static void Add(int position) {
        Selection()->OnAvailableUnitButton(position);
        Selection()->OnSwitchButton();
    }
    static void Press(std::string_view name) { On<Button>(name)->ButtonClick(); }

    static Names Saved(std::string_view suffix) {
        Names saved;
        // Has an entry for each of the six positions, with an empty string where nothing is
        // stored. It can therefore equal Party only when the party is full.
        for (int hero = 0; hero < kPartySize; ++hero) saved.push_back(Prefs().GetString(HeroKey(hero, suffix)));
        return saved;
    }
    /// The classes that the next battle would field.
    static Names Party() {
        Names classes;
        for (const Ref<UnitQN> unit : GlobalStatsQN::GetPlayerUnitList()) classes.push_back(unit->unitName);
        return classes;
    }
};

TEST_F(TeamSelectionTest, HeroesCostPointsAndSixAreTheMost) {
    LoadScene("TeamSelectorFinal");
    const int pool = UIWidgetsSetup::playerPoint;
    const int cost = Selection()->availableUnitList[0]->pointCost;
    for (int i = 0; i < 6; ++i) {
        // The way on stays closed until the sixth hero is in.
        EXPECT_FALSE(Selection()->NextButton->IsInteractable());
        Add(0);
    }
    // The seventh hero is refused and must not be charged: the pool below is still short by six
    // times the cost.
    Add(1);
    EXPECT_TRUE(IsTextShown("Maximum Team Selected"));
    EXPECT_TRUE(IsTextShown("Point: " + std::to_string(pool - 6 * cost)));
    EXPECT_TRUE(Selection()->NextButton->IsInteractable());

    // Taking the last hero out returns its points. The mark moves to position 4, now the last, so
    // it does not point past the end.
    Selection()->OnSelectedUnitButton(5);
    Selection()->OnSwitchButton();
    EXPECT_EQ(UIWidgetsSetup::playerPoint, pool - 5 * cost);
    EXPECT_EQ(Selection()->selectedID, 4);
    EXPECT_FALSE(Selection()->NextButton->IsInteractable());

    // One point short of the price, with a place free, so that the pool is the reason for the
    // refusal.
    UIWidgetsSetup::playerPoint = cost - 1;
    Add(0);
    EXPECT_TRUE(IsTextShown("Insufficient Points!"));
    // Waits long enough for the message to go away by itself.
    Run(2.2F);
    EXPECT_FALSE(IsTextShown("Insufficient Points!"));
}

TEST_F(TeamSelectionTest, APoolThatAnEarlierGameSpentStillFillsTheParty) {
    GlobalStatsQN::Init();
    // Leaves an empty pool behind, as an earlier game would. The screen has to fill it again when
    // it loads, or no hero could be added.
    GlobalStatsQN::SetPlayerPoint(0);
    LoadScene("selectInitialPartyLowMem2");
    for (int position = 0; position < 6; ++position) Add(position);
    Press("Next");
    EXPECT_EQ(Party().size(), 6U);
    EXPECT_EQ(Saved(" Class"), Party());
    EXPECT_TRUE(Prefs().GetFlag(SlotKey(kOccupiedKey)));
    EXPECT_EQ(Prefs().GetString("LevelToLoad"), "CampSite");
}

TEST_F(TeamSelectionTest, NamesStayWithTheirHeroes) {
    LoadScene("TeamSelectorFinal");
    // The empty name is a choice too and must not be replaced by the default of the class.
    for (const char* name : {"", "Two", "Three"}) {
        Add(0);
        Selection()->RenameCurrentHero(name);
    }
    // Removes "Two" from the middle, so "Three" moves up with its hero. The newcomer then brings
    // its own default name and not the one that was removed.
    Selection()->OnSelectedUnitButton(1);
    Selection()->OnSwitchButton();
    Add(1);
    EXPECT_EQ(Selection()->heroNames, (Names{"", "Three", Selection()->availableUnitList[1]->heroName}));
}

TEST_F(TeamSelectionTest, TheQuickTeamReplacesWhoeverWasChosen) {
    LoadScene("TeamSelectorFinal");
    // Someone outside the plan is chosen first, to show that the quick team does not merely fill
    // the places left.
    Add(20);
    Press("Quick Team");
    EXPECT_EQ(Party(), QuickTeamClasses());
    EXPECT_EQ(Saved(" Class"), QuickTeamClasses());
}

TEST_F(TeamSelectionTest, TheSecondCampaignOpensWithItsPartyChosen) {
    LoadScene("QV-TeamSelectorFinal");
    // Nobody is added before Next: the screen must open with enough heroes for it to work.
    Press("Next");
    EXPECT_EQ(Party(), QuickTeamClasses());
    EXPECT_EQ(Prefs().GetString("LevelToLoad"), "QV-CampSite");
}

TEST_F(TeamSelectionTest, AReplacementTakesOnlyTheStoredPosition) {
    // Positions run from 0 to 5, so 6 and -1 lie just outside at either end and must leave all six
    // heroes in place.
    for (const int position : {2, 6, -1}) {
        // The round before may have replaced a hero, so each one starts from the ready-made party.
        WriteFitParty(1);
        Prefs().SetInt(SlotKey(kHeroToSwapKey), position);
        LoadScene("TeamReselector");
        Add(20);
        Names expected = QuickTeamClasses();
        if (position == 2) expected[2] = Selection()->selectedUnitList[0]->unitName;
        Press("Next");
        EXPECT_EQ(Party(), expected);
        EXPECT_EQ(Saved(" Class"), expected);
    }
}

TEST_F(TeamSelectionTest, NobodyChosenChangesNothing) {
    LoadScene("TeamSelectorFinal");
    // Calls the saver directly as well, since it must hold back by itself and not rely on the
    // button.
    FindFirst<TeamSaver>()->UpdateTeamSaveInfo();
    UIWidgetsSetup::instance->OnNextSceneButton();
    EXPECT_TRUE(IsTextShown("No unit is selected!"));
    EXPECT_FALSE(IsLeavingScene());
    EXPECT_FALSE(Prefs().GetFlag(SlotKey(kOccupiedKey)));
}

TEST_F(TeamSelectionTest, ATeamForOneBattleHasItsOwnPoolAndLeavesTheStoredPartyAlone) {
    AddContent(R"(
scene Draft:
  base: TeamSelectorFinal
  children:
    Interface:
      UIWidgetsSetup: {loadMode: UseTemporaryData, startingPlayerPoint: 12, randomNextScene: true, nextScenes: [""]})");
    WriteFitParty(1);
    LoadScene("Draft");
    EXPECT_TRUE(IsTextShown("Point: 12"));
    Add(20);
    // The list of scenes holds a single empty name, so there is nowhere to go.
    UIWidgetsSetup::instance->OnNextSceneButton();
    EXPECT_FALSE(IsLeavingScene());

    // The draw is random, and the empty names around "Temple" must never be its result.
    UIWidgetsSetup::instance->nextScenes = {"", "Temple", ""};
    UIWidgetsSetup::instance->OnNextSceneButton();
    EXPECT_EQ(Prefs().GetString("LevelToLoad"), "Temple");
    // The team goes into the temporary list, while Party still reads the six heroes stored before.
    EXPECT_EQ(GlobalStatsQN::tempPlayerUnitList, Selection()->selectedUnitList);
    EXPECT_EQ(Party(), QuickTeamClasses());
}

TEST_F(TeamSelectionTest, AMercenaryIsSavedByNumberAndLeavesThePartyAlone) {
    // Each screen has its own way home, so the number and the scene are checked for both
    // campaigns.
    for (const auto& [scene, id, home] :
         {std::tuple{"MercSelector", 2, "Tavern"}, {"QV-MercRitual", 1, "QV-CampSite"}}) {
        WriteFitParty(1);
        LoadScene(scene);
        Add(id);
        Press("Next");
        EXPECT_EQ(Prefs().GetInt(SlotKey(kMercIDKey)), id);
        EXPECT_EQ(Prefs().GetString("LevelToLoad"), home);
        EXPECT_EQ(Party(), QuickTeamClasses());
        // Lets the change of scene finish before the next round loads another one.
        Run(2);
    }
}

TEST_F(TeamSelectionTest, TheCardFollowsTheKindOfAttackAndTheBattleMode) {
    LoadScene("TeamSelectorFinal");
    const Ref<UIWidgetsUnitSelectInfo> card = Selection()->uiUnitInfo;
    const auto show = [&](const char* heroClass) {
        card->Show(Templates::Find<UnitQN>(std::string("Units/") + heroClass));
    };
    // A class that fights both near and far has both kinds of damage in one line.
    show("Breacher Male");
    EXPECT_EQ(card->lbDamage->text, "Damage - Melee / Range");
    EXPECT_EQ(card->lbMobility->text, std::to_string(card->currentUnit->movementRange));

    // The card reads the mode when it is shown, so Show has to be called again. In this mode the
    // attack line holds the action point cost.
    Prefs().SetInt("BattleMode", 1);
    show("Sniper Male");
    EXPECT_EQ(card->lbDamage->text, "Attack Damage:");
    EXPECT_EQ(card->lbRange->text, "1-" + std::to_string(card->currentUnit->attackRangeMax));
    EXPECT_EQ(card->lbAttackNum->text, std::to_string(card->currentUnit->APCostAttack));

    Run(1);
    // Pointing at a skill puts its text in the place of the attack lines, so both are checked.
    MoveOnto("Skill 0");
    EXPECT_TRUE(IsTextShown("Steady Aim"));
    EXPECT_FALSE(IsTextShown("Attack Damage:"));
}

TEST_F(TeamSelectionTest, SixPickedClassesBecomeTheSlotsParty) {
    LoadScene("ClassSelect");
    const std::vector<Ref<ClassSelecterButton>> cards = FindAll<ClassSelecterButton>();
    // Card 0 is pressed twice, and the second press takes the pick back. Cards 1, 2 and 3 remain,
    // which is why the message counts three.
    for (const int card : {0, 1, 2, 0, 3}) cards[card]->OnPlayerInput();
    EXPECT_TRUE(IsTextShown("3 character class selected. Choose 3 more classes and click on the forward arrow."));
    // The word over each name follows the picks, a pick taken back included.
    const std::vector<Ref<Label>>& over = FindAll<TeamSelectManager>().at(0)->pickLabels;
    for (int pick = 0; pick < 3; ++pick) EXPECT_EQ(over.at(pick)->text, WithoutGenderWord(cards[pick + 1]->unitClass));
    EXPECT_EQ(over.at(3)->text, "Hero 4");
    // Three picks are too few, so the button must not mark the slot as occupied.
    On<CompleteTeamSelect>("Next")->OnNextButton();
    EXPECT_FALSE(Prefs().GetFlag(SlotKey(kOccupiedKey)));

    // Cards 4, 5 and 6 complete the party, and card 7 is one too many. It must not push out an
    // earlier pick, so cards 1 to 6 are expected in the order they were picked.
    for (const int card : {4, 5, 6, 7}) cards[card]->OnPlayerInput();
    EXPECT_TRUE(IsTextShown("You cannot select more than 6 characters"));
    On<CompleteTeamSelect>("Next")->OnNextButton();
    Names expected;
    for (int card = 1; card <= 6; ++card) expected.push_back(cards[card]->unitClass);
    EXPECT_EQ(Saved(" Class"), expected);
    EXPECT_EQ(Party(), expected);
    EXPECT_TRUE(Prefs().GetFlag(SlotKey(kOccupiedKey)));
}

TEST_F(TeamSelectionTest, EachWarbandLeadsToItsOwnScreen) {
    // Indexed by the number in the name of the warband's button, so the order matters.
    const char* screens[] = {"selectInitialPartyLowMem", "selectInitialPartyLowMem1", "selectInitialPartyLowMem2",
                             "selectInitialPartyLowMem3", "TeamSelectorFinal"};
    for (int warband = 0; warband < 5; ++warband) {
        LoadScene("ChooseWarband");
        Press("Warband " + std::to_string(warband));
        Press("Next");
        EXPECT_TRUE(RunUntil([&] { return Scenes::ActiveName() == screens[warband]; }, 10));
    }
}

TEST_F(TeamSelectionTest, EveryTeamScreenHasAPerkTab) {
    for (const char* scene : {"selectInitialPartyLowMem", "TeamSelectorFinal", "QV-TeamSelectorFinal", "TeamReselector",
                              "QV-TeamReselector", "MercSelector", "QV-MercRitual"}) {
        WriteFitParty(1);
        LoadScene(scene);
        Step();
        Press("Perk Tab");
        Run(1);
        EXPECT_TRUE(IsTextShown("Command Perks")) << scene;
        // The heroes' panel has to be switched off, not just covered by the perks.
        EXPECT_FALSE(Selection()->object().IsActive()) << scene;
    }
}

TEST_F(TeamSelectionTest, ThePerkTabTakesTheHeroesPlaceAndSpendsTheirPool) {
    // Read before any purchase, to tell at the end which of the two purses paid.
    const int favour = Prefs().GetInt(SlotKey(kFavourKey));
    LoadScene("TeamSelectorFinal");
    const int pool = UIWidgetsSetup::playerPoint;
    const int heroCost = Selection()->availableUnitList[0]->pointCost;
    Add(0);
    Press("Perk Tab");
    Run(1);
    // All three must be false: both texts of the heroes' side are gone, and the open tab cannot be
    // pressed again.
    EXPECT_FALSE(IsTextShown("Recruits") || IsTextShown("Points:") || On<Button>("Perk Tab")->IsInteractable());
    for (const char* tab : {"Unit Tab", "Perk Tab"}) EXPECT_TRUE(SpriteExists(On<Sprite>(tab)->spriteName)) << tab;

    const PerkPtr perk = PerkManagerQN::perkList.at(0);
    const int pooled = pool - heroCost;
    // One point short. The refusal must leave the perk locked and the pool untouched.
    UIWidgetsSetup::playerPoint = perk->cost - 1;
    Press("Activate Perk Button");
    EXPECT_TRUE(IsTextShown("Insufficient Command Points"));
    EXPECT_FALSE(perk->unlocked);
    EXPECT_EQ(UIWidgetsSetup::playerPoint, perk->cost - 1);

    // Puts back the pool as it was after the hero, so the price comes off the real remainder.
    UIWidgetsSetup::playerPoint = pooled;
    Press("Activate Perk Button");
    EXPECT_TRUE(IsTextShown(perk->name + " Activated"));
    EXPECT_TRUE(IsTextShown(fmt::format("Point: {}", pooled - perk->cost)));
    EXPECT_TRUE(perk->unlocked);
    EXPECT_EQ(Prefs().GetInt(SlotKey(kFavourKey)), favour) << "the screen's pool paid, not the slot's favour";

    Press("Unit Tab");
    Run(1);
    EXPECT_TRUE(IsTextShown("Recruits"));
    EXPECT_FALSE(IsTextShown("Command Perks"));
    // The hero chosen before the visit to the perks is still in the team.
    EXPECT_EQ(Selection()->selectedUnitList.size(), 1U);
}

TEST_F(TeamSelectionTest, PerksNeverSpendWhatTheOpenPlacesNeed) {
    // The newcomer's screen at the tavern has no way back: a pool spent on perks would leave it for ever.
    for (const char* scene : {"QV-TeamReselector", "TeamSelectorFinal"}) {
        SCOPED_TRACE(scene);
        LoadScene(scene);
        const int pool = UIWidgetsSetup::playerPoint;
        Press("Perk Tab");
        Run(1);
        // Tries each perk once, in the order of the list, and lets the screen refuse what would
        // cut into the team's share. The buttons count from 1, so perk 0 is ButtonAbility1.
        for (int perk = 0; perk < Count(PerkManagerQN::perkList); ++perk) {
            Press(fmt::format("ButtonAbility{}", perk + 1));
            Press("Activate Perk Button");
        }
        // Without a purchase the rest of the test would prove nothing.
        EXPECT_LT(UIWidgetsSetup::playerPoint, pool) << "no perk was bought";
        Press("Unit Tab");
        Run(1);
        while (!Selection()->NextButton->IsInteractable()) {
            const int before = Count(Selection()->selectedUnitList);
            Add(0);
            // Each pass has to add a hero. The check also ends the loop, which would otherwise run
            // for ever once the points were gone.
            ASSERT_GT(Count(Selection()->selectedUnitList), before) << "the perks took what the team needs";
        }
    }
}

TEST_F(TeamSelectionTest, APerkRefusedForTheOpenPlacesSaysWhatIsKeptForThem) {
    LoadScene("TeamSelectorFinal");
    // Nobody is chosen yet, so the open places equal the whole team.
    const int openPlaces = Selection()->maxSelectedUnitCount;
    const int kept = UIWidgetsUnitSelection::PointsKeptForTheTeam();
    ASSERT_GT(kept, 0);
    Press("Perk Tab");
    Run(1);
    const PerkPtr perk = PerkManagerQN::perkList.at(0);
    // Enough for the perk alone, not beside the team.
    UIWidgetsSetup::playerPoint = kept + perk->cost - 1;
    // Choosing the perk writes its text again, so it is pressed after each change of the pool.
    Press("ButtonAbility1");
    EXPECT_TRUE(IsTextShown(fmt::format("Requires {}: {} of the {} points are kept for the {} open places", perk->cost,
                                        kept, UIWidgetsSetup::playerPoint, openPlaces)));

    UIWidgetsSetup::playerPoint = perk->cost - 1;
    // Fills the team directly and without paying, so that no place is open. The perk is still one
    // point too dear, and its price must now stand alone.
    Selection()->selectedUnitList.resize(openPlaces, Selection()->availableUnitList[0]);
    Press("ButtonAbility1");
    EXPECT_TRUE(IsTextShown(fmt::format("Requires {}", perk->cost))) << "a full team keeps nothing back";
    EXPECT_FALSE(IsTextShown("kept for"));
}

TEST_F(TeamSelectionTest, PerksBoughtOnATeamScreenGoIntoTheNextCampaignBattleOnly) {
    // Looks the perk up at each call, so that it is read from the list as it stands after a scene
    // has loaded.
    const auto fieldRations = [] { return PerkManagerQN::perkList.at(0); };
    LoadScene("TeamSelectorFinal");
    Press("Perk Tab");
    Run(1);
    Press("Activate Perk Button");
    ASSERT_TRUE(fieldRations()->unlocked);

    WriteFitParty(1);
    // The first battle uses the purchase up; the same level loaded again starts without it.
    for (const bool expected : {true, false}) {
        LoadScene("QV-C1A");
        Step();
        EXPECT_EQ(fieldRations()->unlocked, expected);
    }
}

TEST_F(TeamSelectionTest, TheMenuButtonNeedsAMenuAndAResetForgetsThePartyAndStartsTheScreenAgain) {
    WriteFitParty(1);
    LoadScene("TeamSelectorFinal");
    UIWidgetsSetup::instance->OnMenuButton();
    EXPECT_FALSE(IsLeavingScene());
    UIWidgetsSetup::instance->OnResetAllStats();
    // The reset empties the party that was written above, and the screen names itself as the next
    // one to load.
    EXPECT_EQ(Party(), Names());
    EXPECT_EQ(Prefs().GetString("LevelToLoad"), "TeamSelectorFinal");
}

TEST_F(TeamSelectionTest, ANameBeingTypedStaysWithItsHeroWhenAnotherIsTapped) {
    LoadScene("QV-TeamSelectorFinal");
    Run(1);
    Click("Renaming");
    // The text is typed but not confirmed, so the tap on another hero is what has to store it.
    Send(TextEvent{"Zoë"});
    // Sends real mouse events, since calling the button's method would not take the focus from the
    // name field.
    Input::Post(MouseMoveEvent{Canvas::ScreenRect(Selection()->selectedButtonList[3].rootObj).Center()});
    Input::Post(MouseButtonEvent{MouseButton::Left, true});
    Send(MouseButtonEvent{MouseButton::Left, false});
    Step(2);
    EXPECT_EQ(Selection()->selectedID, 3);
    // The name belongs to position 0, which was marked while it was typed, and not to position 3,
    // which is marked now.
    EXPECT_EQ(IndexOf(Selection()->heroNames, "Zoë"), 0);
}

TEST_F(TeamSelectionTest, AFigureWithoutAnAnimatorCheersOnceAndIdlesAgain) {
    // Takes the Animator out and puts a ClipAnimation in its place, so the selection has to work
    // through plain clips.
    LoadObjects(R"(
Hero:
  base: Figures/Display
  Animator: remove
  ClipAnimation: {clips: [idle, cheer]}
  SelectionAnimator: {aniBody: ., idleClip: idle, selectClip: cheer})");
    const Ref<ClipAnimation> body = On<ClipAnimation>("Hero");
    EXPECT_TRUE(body->IsPlaying("idle"));
    On<SelectionAnimator>("Hero")->PlaySelectionAnimation();
    EXPECT_TRUE(body->IsPlaying("cheer"));
    // Runs just past the end of the clip: a cheer that repeated would still be playing, and a
    // figure left without a follow-up would not be idle.
    Run(body->ClipLength("cheer") + 0.2F);
    EXPECT_TRUE(body->IsPlaying("idle"));
}

} // namespace
} // namespace sixfold
