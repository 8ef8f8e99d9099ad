/*
 * Compares what the battle interface displays with values set on units and tiles just before. A
 * typical test changes a few fields, calls the hub or overlay method that refreshes a display, and
 * reads the labels; combat figures are first made plain so that the expected text can be worked
 * out by hand. One test goes further and holds the promised damage against blows actually dealt.
 * Others check that overlays, messages and boxes appear, lie in the right place and go away. The
 * last tests build a small hub from inline text, with no battle behind it.
 */
#include <set>

#include "engine/core/scenes.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle_ui/screens_fixture.h"
#include "game/battle_ui/widgets/readout_parts.h"
#include "game/battle_ui/widgets/ui_widgets_overlay.h"
#include "game/battle_ui/widgets/ui_widgets_unit_info.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/window_kit.h"
#include "game/grid/grid_manager.h"
#include "game/units/attack_instance.h"
#include "game/units/damage_table.h"
#include "game/units/effect_overlay.h"

namespace sixfold {
namespace {

class ReadoutTest : public BattleScreensTest {
protected:
    static UIWidgetsOverlay& Overlay() { return *Hub().overlay; }

    // Calls the overlay's hover handler directly, so the labels can be read at once, without
    // moving the pointer or running frames.
    static void Preview(Ref<Tile> tile) { Overlay().OnHoverTileEnter(tile); }

    /// Takes chance and armour out of the picture, so that the figures on the screen are those set here.
    static void MakePlain(UnitQN& unit) {
        unit.isFearless = true;
        unit.courage = unit.baseCourage = 1;
        unit.attackMode = AttackMode::Hybrid;
        unit.isPureMelee = false;
        // Within reach of a neighbour both ways, so that a counter-attack can come.
        unit.attackRangeMin = 0;
        unit.attackRangeMax = 4;
        // These 0.7 less the 0.1 of defence on the next line make the 60% hit chance that the
        // previews are expected to show.
        unit.attMelee = unit.attRange = 0.7F;
        unit.criticalMelee = unit.criticalRange = unit.defend = 0.1F;
        unit.critDef = 0;
        unit.meleeDamageMin = unit.rangeDamageMin = 3;
        unit.meleeDamageMax = unit.rangeDamageMax = 8;
        unit.armorType = 99;
        unit.damageReduc = 0;
        // One counter-attack must be left, or the overlay would have no counter to warn of.
        unit.counterAttackRemain = 1;
    }

    static int LitPips(const std::vector<Ref<Sprite>>& pips) {
        return static_cast<int>(std::ranges::count_if(pips, [](Ref<Sprite> pip) { return pip->IsEnabled(); }));
    }
};

TEST_F(ReadoutTest, AttackPreviewBreaksDownTheOddsAndWarnsOfTheCounter) {
    Start();
    UnitQN& hero = *Hero(0);
    UnitQN& goblin = *UnitAt(1, 0);
    MakePlain(hero);
    MakePlain(goblin);
    // A reduction of 4 turns the damage of 3 to 8 into -1 to 4. The lower end is raised to 1,
    // hence the "1 - 4" below.
    goblin.damageReduc = 4;
    Preview(At(1, 0));
    EXPECT_EQ(Overlay().lbDesp1->text,
              "60% Hit Chance (70 Attack Skill - 10 Evasion - 0% Cover)\n\nDamage: 1 - 4 / Critical Chance: 10%");
    // A goblin answers at half strength.
    EXPECT_EQ(Overlay().lbDesp2->text, "COUNTER ATTACK: 60% Hit Chance / Damage: 1 - 4 / Critical Chance: 10%");

    hero.attackMode = AttackMode::Range;
    // The goblin is a neighbour, so a short band reaching to 2 makes the short-range modifier the
    // one that counts.
    hero.maxShortRange = 2;
    const std::pair<float, const char*> bands[] = {{-0.05F, "55% Chance Hit (70 Attack Skill - 5 Range - 10 Evasion"},
                                                   {0.1F, "70% Hit Chance (70 Attack Skill + 10 Range - 10 Evasion"}};
    // The modifier enters the sum with its sign: 70 - 5 - 10 = 55 and 70 + 10 - 10 = 70. Only the
    // start of the text is compared, as the rest is not at issue here.
    for (const auto& [modifier, line] : bands) {
        hero.shortRangeModifier = modifier;
        Preview(At(1, 0));
        EXPECT_TRUE(Overlay().lbDesp1->text.starts_with(line)) << Overlay().lbDesp1->text;
    }

    // A stunned goblin cannot strike back, so the second line disappears. When the target can be
    // reprogrammed, the same line comes back with that note instead.
    goblin.stun = 1;
    Preview(At(1, 0));
    EXPECT_FALSE(Overlay().lbDesp2->object().IsActiveSelf());
    goblin.isReprogramable = goblin.stunIfNotPlayerFaction = true;
    Preview(At(1, 0));
    EXPECT_EQ(Overlay().lbDesp2->text, "TARGET CAN BE REPROGRAMMED");
}

/// The lowest and the highest damage.
using Span = std::pair<int, int>;

/// "... Damage: 3 - 7 / ..." as the damage promised.
Span PromisedDamage(std::string_view text) {
    const std::size_t at = text.find("Damage: ");
    // No real range of damage is negative, so a preview without a damage figure cannot match by
    // accident.
    if (at == std::string_view::npos) return {-1, -1};
    Span span;
    // The view need not end in a zero byte, which sscanf relies on, so the text is copied into a
    // string that lives until the call is done.
    std::sscanf(std::string(text.substr(at)).c_str(), "Damage: %d - %d", &span.first, &span.second);
    return span;
}

/// What many ordinary hits deal.
Span DealtDamage(Ref<UnitQN> attacker, Ref<UnitQN> target, AttackType type) {
    // The ends start out inside out, so the first counted hit sets both. If no blow counts, the
    // range stays reversed and matches no promise.
    Span seen{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // Both ends of the range have to turn up. If the nine figures from 9 to 17 came up evenly, the
    // chance that a given end is missing from 300 blows would be (8/9)^300, about 5 in 10^16.
    for (int blow = 0; blow < 300; ++blow) {
        AttackInstance attack;
        attack.type = type;
        attack.srcUnit = attacker;
        attack.Process(target);
        // The preview quotes ordinary hits, so misses and critical hits would distort the range.
        if (attack.missed || attack.critical) continue;
        seen = {std::min(seen.first, attack.damageDone), std::max(seen.second, attack.damageDone)};
    }
    return seen;
}

TEST_F(ReadoutTest, ThePreviewAndTheCounterNotePromiseWhatTheBlowsDealForEveryArmourAndDamageType) {
    Start();
    const Ref<UnitQN> hero = Hero(0);
    const Ref<UnitQN> goblin = UnitAt(1, 0);
    const int damageTypes = Count(DamageTable::GetAllDamageType());
    const int armourTypes = Count(DamageTable::GetAllArmorType());
    // With at least three damage types, the three that are handed out below by adding 1 and 2 are
    // all different.
    ASSERT_GT(damageTypes, 2);
    ASSERT_GT(armourTypes, 1);
    // The rounds without melee reach expect a counter by shot, which this rule has to permit.
    GameControlQN::instance->allowRangedCounterAttacks = true;
    for (UnitQN* unit : {&*hero, &*goblin}) {
        MakePlain(*unit);
        unit->HP = unit->fullHP = 10000;
        // Sure hits and no critical chance let every blow count towards the range.
        unit->autoHitWithMeleeAttacks = unit->autoHitWithRangeAttacks = true;
        unit->criticalMelee = unit->criticalRange = 0;
        // A blow and a shot that differ, through a reduction that leaves some of each.
        unit->meleeDamageMin = 4;
        unit->meleeDamageMax = 11;
        unit->rangeDamageMin = 9;
        // Less the reduction of 3, a blow is worth 1 to 8 and a shot 6 to 14 before any other
        // factor, so taking one for the other would be noticed.
        unit->rangeDamageMax = 17;
        unit->damageReduc = 3;
        unit->counterDmgModifier = 0.75F;
    }
    // Marked by hand, because the loop changes the hero's reach without selecting him again.
    At(1, 0)->attackableToSelected = true;

    // With no melee reach, both of them shoot even at a neighbour.
    for (const int meleeReach : {1, 0}) {
        const bool melee = meleeReach == 1;
        // The two stand next to each other: a melee reach of 1 makes it a blow, 0 makes it a shot,
        // and the counter changes along with it.
        hero->attackRangeMelee = goblin->attackRangeMelee = meleeReach;
        for (int armour = 0; armour < armourTypes; ++armour) {
            for (int damage = 0; damage < damageTypes; ++damage) {
                SCOPED_TRACE(fmt::format("{}, armour {}, damage type {}", melee ? "melee" : "ranged", armour, damage));
                for (UnitQN* unit : {&*hero, &*goblin}) {
                    unit->armorType = armour;
                    // The type that the attack does not use, and the one the unit's screens name, differ from it.
                    unit->damageTypeMelee = melee ? damage : (damage + 1) % damageTypes;
                    unit->damageTypeRange = melee ? (damage + 1) % damageTypes : damage;
                    // With three types and damage 2, the unused attack gets type 0 and the unit's
                    // own field type 1, so reading the wrong field would look up the wrong entry.
                    unit->damageType = (damage + 2) % damageTypes;
                }
                Preview(At(1, 0));
                EXPECT_EQ(PromisedDamage(Overlay().lbDesp1->text),
                          DealtDamage(hero, goblin, melee ? AttackType::Melee_Normal : AttackType::Range_Normal));
                // The counter is measured with the roles exchanged and with the counter attack
                // types, so that its own modifier of 0.75 takes part.
                EXPECT_EQ(PromisedDamage(Overlay().lbDesp2->text),
                          DealtDamage(goblin, hero, melee ? AttackType::Melee_Counter : AttackType::Range_Counter));
            }
        }
    }
}

TEST_F(ReadoutTest, MovePreviewCountsCostAndAttacksLeft) {
    StartWithActionPoints();
    UnitQN& hero = *Hero(1);
    Select(hero);
    hero.AP = 10;
    hero.APCostMove = 2;
    // Three tiles at 2 points each cost 6 of the 10 and leave 4. That pays for one attack at 3 and
    // none at 5. A cost of 0 must not be divided by, and is shown as none.
    for (const auto& [attackCost, attacks] : {std::pair{3, "x1"}, {5, "x0"}, {0, "x0"}}) {
        hero.APCostAttack = attackCost;
        Preview(At(3, 2));
        EXPECT_EQ(Overlay().lbHover->text, "6AP");
        EXPECT_EQ(Overlay().lbHoverAttacks->text, attacks) << attackCost;
    }
}

TEST_F(ReadoutTest, EveryLivingUnitHasExactlyOneOverlay) {
    Start();
    const auto expectOneEach = [] {
        std::vector<Ref<UnitQN>> followed;
        for (const UnitOverlay& overlay : Overlay().unitOverlays) {
            if (overlay.rootObj->IsActive()) followed.push_back(overlay.unit);
        }
        // The order of the overlays does not matter, but a unit followed twice, a unit left out
        // and an overlay kept for a dead one all make the comparison fail.
        EXPECT_TRUE(std::ranges::is_permutation(followed, UnitControl::GetAllUnit()));
    };
    expectOneEach();

    Kill(UnitControl::GetAllUnit().front());
    RunUntilIdle();
    const Ref<UnitQN> newcomer = UnitControl::InsertUnit(Templates::Find<UnitQN>("Units/Warg"), At(3, 1), 1, 0);
    // With no full points, the share shown by the bar would be 0 / 0; it has to come out as 0.
    newcomer->fullAP = 0;
    Step(2);
    expectOneEach();
    EXPECT_EQ(Overlay().unitOverlays.back().apBar->Value(), 0);

    EndTurn();
    const std::string level = Scenes::ActiveName();
    Restart();
    LoadScene(level);
    BeginFight();
    // A round above 1 shows that the saved battle was resumed and not begun anew, which is the
    // case whose overlays are in question.
    ASSERT_GT(GameControlQN::roundCounter, 1);
    expectOneEach();
}

TEST_F(ReadoutTest, OverlaysComeBackFromTheActionCameraAsThePlayerLeftThem) {
    Start();
    // The toggle at the end of the first round turns the overlays off, so the second round checks
    // that coming back from the action camera restores the player's choice instead of simply
    // showing them.
    for (const bool wanted : {true, false}) {
        Hub().TempDisableUnitOverlay();
        Step(2);
        EXPECT_FALSE(Hub().overlay->unitOverlays[0].rootObj->IsActive());
        Hub().TempReEnableUnitOverlay();
        EXPECT_EQ(Hub().overlay->unitOverlays[0].rootObj->IsActive(), wanted);
        Hub().ToggleUnitOverlay();
    }
}

TEST_F(ReadoutTest, APlaceOnTheBoardIsOnTheInterfaceOnlyUnderAWindow) {
    Start();
    Run(3);
    EXPECT_FALSE(GameControlQN::IsObjectOnUI(At(1, 1)->pos));
    Hub().OpenLogWindow();
    Run(1);
    // The same place is asked about as before; only the log window has been opened in between.
    EXPECT_TRUE(GameControlQN::IsObjectOnUI(At(1, 1)->pos));
}

TEST_F(ReadoutTest, FloatingTextsAndMessagesStackAndCleanUpAfterThemselves) {
    Start();
    Run(5);
    // Counting the overlay's children before, during and after shows both that the floating text
    // was added and that nothing of it stays behind.
    const auto childCount = [] { return Overlay().object().Children().size(); };
    const auto before = childCount();
    const EffectOverlay damage(At(1, 1)->pos, "12", kRed);
    for (const char* message : {"one", "two", "three"}) UIWidgets::DisplayMessage(message);
    Run(1);
    EXPECT_EQ(childCount(), before + 1);
    ASSERT_EQ(Hub().msgList.size(), 3U);
    // The oldest message lies highest: two messages further on is 40 lower, which makes 20 for
    // each.
    EXPECT_FLOAT_EQ(Hub().msgList[0]->LocalPosition().y - Hub().msgList[2]->LocalPosition().y, 40);
    // By now 4.2 seconds have passed since the text and the messages appeared, and all of them
    // must be gone.
    Run(3.2F);
    EXPECT_EQ(childCount(), before);
    EXPECT_TRUE(Hub().msgList.empty());
}

TEST_F(ReadoutTest, LogKeepsTheLastSevenLinesNewestFirst) {
    // No battle has been started yet, so there is no one to show these lines. The calls must do no
    // harm.
    UIWidgets::AddLogMessage("nobody listens");
    UIWidgets::DisplayMessage("nobody listens");
    Start();
    for (int line = 1; line <= 8; ++line) UIWidgets::AddLogMessage(std::to_string(line));
    EXPECT_EQ(Hub().activityLogLbl.front()->text, "8");
    // Eight lines go into seven places, so "1" has dropped out and "2" is the oldest left.
    EXPECT_EQ(Hub().activityLogLbl.back()->text, "2");
    UIWidgets::AddLogMessage("");
    // An empty line takes its place in the log but gets no bullet, while the line it pushed down
    // keeps one.
    EXPECT_FALSE(Hub().bulletMsg[0]->IsActiveSelf());
    EXPECT_TRUE(Hub().bulletMsg[1]->IsActiveSelf());
}

TEST_F(ReadoutTest, CouragePipsStepInFifths) {
    Start();
    Hero(0)->isFearless = false;
    // The number of pips is the courage times five, rounded up: 0.21 makes 1.05 and lights 2, and
    // 0.81 makes 4.05 and lights 5. Exactly 0.2 and 0.8 must not be tipped over by float error.
    for (const auto& [courage, pips] : {std::pair{0.0F, 0}, {0.2F, 1}, {0.21F, 2}, {0.8F, 4}, {0.81F, 5}}) {
        Hero(0)->courage = courage;
        Hub().RefreshPlayerUnitHUDSummary(Hero(0));
        EXPECT_EQ(LitPips(Hub().courageSprite), pips) << courage;
    }
    Hero(0)->isFearless = true;
    Hub().RefreshPlayerUnitHUDSummary(Hero(0));
    // Courage means nothing to a fearless unit, so the label takes the place of all the pips.
    EXPECT_EQ(LitPips(Hub().courageSprite), 0);
    EXPECT_TRUE(Hub().fearlessLbl->IsEnabled());
}

TEST_F(ReadoutTest, TerrainIsDescribedOnHoverAndInItsWindow) {
    Start();
    const Ref<Tile> tile = At(4, 1);
    tile->attRangeModifier = -1;
    Hub().ShowTileHoverBox(tile);
    // A change of range alone does not switch this mark on, although the description below does
    // list it.
    EXPECT_FALSE(Hub().hoverTileTerrainEffectsCheck->IsEnabled());
    tile->defendModifier = 0.1F;
    Hub().ShowTileHoverBox(tile);
    // Losses are red and gains green. The range is given as a plain count, while the defence of
    // 0.1 is given in hundredths, as 10.
    EXPECT_EQ(Hub().tileHoverTerrainDesc->text, "\n[FF0000]-1 Attack Range\n[00FF00]+10 Dodge Bonus");

    tile->OnRightClickIgnoreUI();
    EXPECT_EQ(Hub().collectableInfoLbl->text, "Collectible: None");
    EXPECT_EQ(Hub().defendModifierLbl->text, "10");
    EXPECT_EQ(Hub().attRangeModifierLbl->color, kRed);
}

// Along the edges lie the hero cards, the buttons and the objectives: a box beside a tile near one must not cover them.
TEST_F(ReadoutTest, HoverBoxesLieBesideTheirTileTowardsTheMiddleOfTheScreen) {
    StartWithActionPoints();
    CameraControl::instance->touchZoomSliderVal = 0;
    Step();
    const Vec2 middle = Screen::Size() / 2;
    // Holds which side of the middle each visible tile lay on, across and down. There are four
    // such pairs, and finding all four means that the boxes were tried in every direction.
    std::set<std::pair<bool, bool>> quarters;
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        // Every tile is given a terrain effect, so that the box has something to describe wherever
        // it is shown.
        tile->defendModifier = 0.1F;
        Hub().ShowTileHoverBox(tile);
        Preview(tile);
        Step();
        const Vec3 seen = Camera::Main()->WorldToScreenPoint(tile->pos);
        const Vec2 point{seen.x, seen.y};
        // A tile outside the screen has no position that a box could sensibly lie beside.
        if (!Rect{0, 0, Screen::Size().x, Screen::Size().y}.Contains(point)) continue;
        quarters.emplace(point.x < middle.x, point.y < middle.y);
        for (const Ref<Object> box : {Hub().tileHoverObj, Overlay().hoverObject}) {
            if (!box->IsActiveSelf()) continue;
            const Rect area = Canvas::ScreenRect(box);
            EXPECT_FALSE(area.Contains(point)) << box->name << " covers " << tile->object().name;
            for (const int axis : {kAxisX, kAxisY}) {
                // The product is positive when the box and the middle lie on the same side of the
                // tile. With the middle at 640 and a tile at 200, a box centred on 300 gives 100 *
                // 440, while one on 100 gives a negative number.
                EXPECT_GT((area.Center()[axis] - point[axis]) * (middle[axis] - point[axis]), 0)
                    << box->name << " of " << tile->object().name << " lies away from the middle";
            }
        }
    }
    EXPECT_EQ(quarters.size(), 4) << "the board should reach into every quarter of the screen";
}

TEST_F(ReadoutTest, UnitInfoWordsTheSpecialCases) {
    StartWithActionPoints();
    UIWidgetsUnitInfo& info = *Hub().uiUnitInfo;
    UnitQN& unit = *UnitAt(1, 0);
    MakePlain(unit);
    unit.autoHitWithMeleeAttacks = true;
    unit.maxShortRange = 2;
    unit.maxMediumRange = 4;
    // With the band ends 2 and 4 set above, a reach of 6 splits into 1 - 2, 3 - 4 and 5 - 6.
    unit.attackRangeMax = 6;
    unit.longRangeModifier = 0;
    unit.shortRangeModifier = 0.1F;
    unit.mediumRangeModifier = -0.15F;
    unit.APCostMove = 1000;
    // A free attack cannot be counted by dividing points by cost; this window then says 1. A move
    // that costs 1000 is beyond any budget here and reads as Stationary.
    unit.APCostAttack = 0;
    unit.poisonMelee = unit.blindMelee = 0;
    // Chances are shown in percent and stop at 100, so 1.3 reads 100, while 0.125 keeps its
    // decimal as 12.5.
    unit.stunMelee = 1.3F;
    unit.bleedMelee = 0.125F;
    info.Show(unit);
    const std::pair<Ref<Label>, const char*> shown[] = {{info.lbHitVal, "Auto / 70"},
                                                        {info.shortRangeBandLbl, "1 - 2 ([00FF00]+10[FFFFFF])"},
                                                        {info.mediumRangeBandLbl, "3 - 4 ([FF0000]-15[FFFFFF])"},
                                                        {info.longRangeBandLbl, "5 - 6 (0)"},
                                                        {info.lbMobility, "Stationary"},
                                                        {info.lbAttackNumMelee, "1"},
                                                        {info.dmgEffectsMeleeLbl, "0/100/12.5/0"},
                                                        {info.lbSpeed, "Fearless"},
                                                        {info.heroBioLbl, ""}};
    for (const auto& [label, text] : shown) EXPECT_EQ(label->text, text);

    // Bands end where the reach does.
    unit.attackRangeMax = 3;
    info.Show(unit);
    EXPECT_EQ(info.mediumRangeBandLbl->text, "3 - 3 ([FF0000]-15[FFFFFF])");
    EXPECT_EQ(info.longRangeBandLbl->text, "-");

    unit.attackMode = AttackMode::Range;
    // A least reach of 2, equal to the end of the short band, leaves that band blank, while the
    // range itself still reads 2-6.
    unit.attackRangeMin = 2;
    unit.attackRangeMax = 6;
    info.Show(unit);
    EXPECT_EQ(info.lbRange->text, "2-6");
    EXPECT_EQ(info.shortRangeBandLbl->text, "-");
}

TEST_F(ReadoutTest, UnitInfoSaysNoneWhereAUnitHasNoSkills) {
    Start();
    UIWidgetsUnitInfo& info = *Hub().uiUnitInfo;
    UnitQN& unit = *UnitAt(1, 0);
    // Counts only the rows that are switched on, since unused rows stay in the list and are merely
    // hidden.
    const auto shownSkills = [&] {
        return std::ranges::count_if(info.abilityItems,
                                     [](const EffectItem& item) { return item.rootObj->IsActiveSelf(); });
    };
    unit.unitAbilityList.clear();
    unit.unitPassiveAbilityList.clear();
    info.Show(unit);
    EXPECT_EQ(info.passiveEffectLbl->text, "None");
    EXPECT_TRUE(info.noSkillsObj->IsActiveSelf());
    EXPECT_EQ(shownSkills(), 0);

    const std::vector<AbilityPtr>& skills = Hero(0)->unitAbilityList;
    // Two skills are needed below, one active and one passive; the second index would otherwise
    // run past the end.
    ASSERT_GE(skills.size(), 2);
    unit.unitAbilityList = {skills[0]};
    unit.unitPassiveAbilityList = {skills[1]};
    info.Show(unit);
    EXPECT_EQ(info.passiveEffectLbl->text, "- " + skills[1]->name + "[-]\n");
    EXPECT_FALSE(info.noSkillsObj->IsActiveSelf());
    // The passive skill appears in the label only, so of the two skills just one takes a row.
    EXPECT_EQ(shownSkills(), 1);
}

TEST_F(ReadoutTest, EachShortcutToTheUnitInfoOpensItForItsOwnUnit) {
    Start();
    GridManager::instance->selectedEnemyUnit = UnitAt(1, 0);
    // The HUD's summary still shows the second hero while the first is selected.
    Hub().RefreshPlayerUnitHUDSummary(Hero(1));
    const std::pair<void (UIWidgets::*)(), Ref<UnitQN>> shortcuts[] = {
        {&UIWidgets::ShowEnemyStatline, UnitAt(1, 0)},
        {&UIWidgets::ShowSelectedPlayerUnitInfo, Hero(1)},
        {&UIWidgets::OnPortraitButtonPress, Hero(1)},
        {&UIWidgets::ShowSelectedPlayerUnitStatWindow, Hero(0)},
    };
    for (const auto& [open, unit] : shortcuts) {
        // Closing the window first means that each shortcut has to open it itself and cannot
        // profit from the one before.
        Hub().CloseUnitInfo();
        (Hub().*open)();
        Step(2);
        // The last shortcut goes by the selection and yields the first hero; the two before it go
        // by the summary and yield the second.
        EXPECT_EQ(Hub().uiUnitInfo->currentUnit, unit);
    }
}

using HubOnItsOwnTest = EngineTest;

TEST_F(HubOnItsOwnTest, ATileWindowWithItsOwnFadeIsPutAwayOnlyOnceFadedOut) {
    LoadObjects(R"(
UIWidgets:
  base: ui/Root
  UIWidgets: {isShopScreen: true, tileInfoWindow: Window, tileInfoAlpha: Window}
  children:
    Window: {Panel: {}, TweenAlpha: {duration: 0.2, onFinished: UIWidgets.ToggleTileStatWindow}}
)");
    for (const bool fadesIn : {true, false}) {
        // The fade calls the same toggle whichever way it ends, so the toggle has to tell the
        // directions apart and hide the window only after fading out. The second that follows
        // easily outlasts the 0.2 seconds of the fade.
        UIWidgets::instance->tileInfoAlpha->Play(fadesIn);
        Run(1);
        EXPECT_EQ(UIWidgets::instance->tileInfoWindow->IsActive(), fadesIn);
    }
}

TEST_F(HubOnItsOwnTest, AMessageDialogShowsTheLatestTextAndClosesItself) {
    LoadObjects(R"(
UIWidgets:
  base: ui/Root
  UIWidgets: {isShopScreen: true, globalMessageUI: Notice, globalMessageLbl: Title}
  children:
    Notice: {base: ui/ConfirmDialog}
    Gauge: {Sprite: {name: solid}, Bars: {cutOffValue: 1.3}}
)");
    UIWidgets& hub = *UIWidgets::instance;
    // Only the notice and its label are assigned in this layout, so both calls have to manage
    // without the widgets of a battle.
    hub.OnStartBattle();
    hub.EnableStartButton();
    UIWidgets::DisplayMessage("Insufficient Funds");
    // The second text replaces the first while the notice is open. It is still up after 1.5
    // seconds and has closed itself by 2.5.
    UIWidgets::DisplayMessage("Sale Completed");
    Run(1.5F);
    EXPECT_TRUE(hub.globalMessageUI->IsOpen());
    EXPECT_EQ(hub.globalMessageLbl->text, "Sale Completed");
    Run(1);
    EXPECT_FALSE(hub.globalMessageUI->IsOpen());
    // The layout asks for 1.3, which is cut back to the full value of 1.
    EXPECT_EQ(FindFirst<Bars>()->cutOffValue, 1);
}

} // namespace
} // namespace sixfold
