/*
 * Presses and hovers tiles as a player would and checks the highlights, messages and battle state
 * that follow. Highlights gives the board as text, one letter for each tile and a dot for an unlit
 * one. Most tests select a unit first, since reach, targets and hover previews are worked out from
 * it, and ability tests then call Aim to enter the target mode. Much of the selection state is
 * static in GridManager and outlives a scene unless it is reset, which the last test checks.
 */
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/frontend/option_keys.h"
#include "game/grid/board_test.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

class SelectionTest : public BoardTest {
protected:
    // Set before a test loads its level. The action point test switches to mode 1, also ahead of
    // its PlayLevel.
    SelectionTest() { Prefs().SetInt(options::kBattleModeKey, 0); }

    /// Presses a tile and gives what the player was told.
    static std::string Press(Ref<Tile> tile) {
        // Messages are joined, and an empty result means none was sent. The handler writes to this
        // local by reference, so it must be unsubscribed before the function returns.
        std::string told;
        GameControlQN::onGameMessageE.Subscribe(tile, [&told](const std::string& text) { told += text; });
        tile->OnTouchMouseDown();
        GameControlQN::onGameMessageE.Unsubscribe(tile);
        return told;
    }

    /// Has the selected unit aim an ability that takes 7 life.
    static void Aim(AbilityTargetType target, int aoeRange = 0, TargetArea area = TargetArea::Default) {
        // Equal values leave no spread in the damage, and a cost of 0 keeps action points from
        // being the reason for a refusal. The new list replaces the unit's own abilities, so index
        // 0 is this one.
        const auto ability = std::make_shared<UnitAbility>();
        ability->effectType = EffectType::DirectNegative;
        ability->effectAttrs = {{.useDefaultDamageValue = false, .value = 7, .valueAlt = 7}};
        ability->targetType = target;
        ability->targetArea = area;
        ability->aoeRange = aoeRange;
        ability->cost = 0;
        const Ref<UnitQN> caster = UnitControl::selectedUnit;
        caster->unitAbilityList = {ability};
        // A failed assertion in a helper leaves just the helper; the calling test goes on.
        ASSERT_EQ(caster->ActivateAbility(0), kAbilityAvailable);
        ASSERT_TRUE(GridManager::IsInTargetTileSelectMode());
    }
};

TEST_F(SelectionTest, DeploymentLightsItsAreaAndTakesPressesOnlyThere) {
    LoadScene(AddLevel(TileType::Square, "P P . e",
                       "rules: {enableUnitPlacement: true}, overrides: {UnitControl: {UnitControl: "
                       "{playerUnits: [{factionID: 0, starting: ['template:Units/Rook']}]}}}"));
    EXPECT_EQ(Highlights(), "WW..");
    EXPECT_TRUE(At(0, 0)->rend()->IsEnabled());
    EXPECT_FALSE(At(2, 0)->rend()->IsEnabled());
    EXPECT_EQ(Press(At(2, 0)), "Invalid position");

    // The first press puts the one Rook on 1,0, which leaves 0,0 free, and a second press on the
    // same tile takes it back. The Rook is then free to go to 0,0.
    Press(At(1, 0));
    EXPECT_EQ(Places(GridManager::GetAllPlaceableTiles()), "0,0");
    Press(At(1, 0));
    EXPECT_FALSE(At(1, 0)->unit);

    Press(At(0, 0));
    GameControlQN::UnitPlacementCompleted();
    EXPECT_EQ(Highlights(), "....");
    // Holds after completion even though 1,0 was left empty.
    EXPECT_TRUE(GridManager::AllPlaceableTileOccupied());
}

TEST_F(SelectionTest, APressSelectsThenMovesOrAttacks) {
    PlayLevel(TileType::Square, "a . . . . e/f ~ e ~ ~ ~");
    Press(At(0, 0));
    // The hero can walk three tiles, and of the two enemies just the one at 2,1 can be attacked
    // from where it stands.
    EXPECT_EQ(Highlights(), "SWWW../..H...");
    EXPECT_EQ(GridManager::instance->indicatorH.at(0)->Position(), At(2, 1)->pos);

    // 4,0 is beyond the reach, so the press changes nothing and the hero stays selected.
    Press(At(4, 0));
    EXPECT_EQ(GridManager::instance->selectedTile, At(0, 0));

    const Ref<UnitQN> hero = At(0, 0)->unit;
    Press(At(1, 0));
    // Pressed while the move to 1,0 has not yet run, this second order must be ignored, and the
    // hero ends up at 1,0.
    Press(At(3, 0));
    Run(3);
    EXPECT_EQ(At(1, 0)->unit, hero);
    EXPECT_FALSE(At(0, 0)->unit);

    Press(At(2, 1));
    EXPECT_TRUE(hero->attacked);
}

TEST_F(SelectionTest, ATileButtonPressesLikeThePointerAndTheBoardCanBeWipedClean) {
    PlayLevel(TileType::Square, "a . . e");
    At(0, 0)->OnClickUnitButton();
    EXPECT_EQ(Highlights(), "SWWH");
    GridManager::instance->SetClear();
    EXPECT_EQ(Highlights(), "....");

    // Without the interface the window buttons and the exit only write to the log.
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        tile->ShowTileStatEffects();
        tile->HideTileStatEffects();
        tile->ActivateExit();
    }
    // SetClear wipes the lights but leaves the unit selected.
    EXPECT_EQ(UnitControl::selectedUnit, At(0, 0)->unit);
}

TEST_F(SelectionTest, ActionPointsSplitTheReachInTwoAndNeverExtendIt) {
    Prefs().SetInt(options::kBattleModeKey, 1);
    PlayLevel(TileType::Square, "a . . . . . . . e");
    const Ref<UnitQN> hero = At(0, 0)->unit;
    hero->AP = 4;
    hero->APCostAttack = 2;
    GridManager::Select(At(0, 0));
    // Of 4 points an attack needs 2. Tiles one and two steps away leave enough for it and show W,
    // while three and four steps use too much and show w.
    EXPECT_EQ(Highlights(), "SWWww....");

    hero->movementRange = 1;
    // Changing movementRange does not redraw anything by itself. Afterwards the lower of the two
    // limits counts: one step, though there are points for four.
    GridManager::ResetWalkableList(At(0, 0));
    EXPECT_EQ(Highlights(), "SW.......");
    GridManager::Deselect();
    GridManager::Select(nullptr);
    // Neither a null tile nor an empty one selects anything, so the board stays dark.
    At(1, 0)->ManualSelect();
    EXPECT_EQ(Highlights(), ".........");
    EXPECT_FALSE(At(2, 0)->walkableToSelected);
}

TEST_F(SelectionTest, HoveringPreviewsCoverAndTargetsUntilThePointerLeaves) {
    PlayLevel(TileType::Square, "a . . h e/. . T . .");
    Press(At(0, 0));
    const std::string before = Highlights();
    const GridManager& grid = *GridManager::instance;

    At(2, 0)->OnTouchMouseEnter();
    EXPECT_EQ(At(4, 0)->state, TileState::Hostile);
    // The half cover at 3,0 is to the east, shown along z by shield 1, and the full cover at 2,1
    // is to the south, shown along x by shield 0. Shields not in use are moved to kShieldParking.
    EXPECT_EQ(grid.coverOverlayHalf.at(1)->Position(), At(2, 0)->pos + Vec3(0, 0.3F, 0.475F));
    EXPECT_EQ(grid.coverOverlayFull.at(0)->Position(), At(2, 0)->pos + Vec3(0.475F, 0.3F, 0));
    EXPECT_EQ(grid.coverOverlayFull.at(1)->Position(), kShieldParking);

    At(2, 0)->OnTouchMouseExit();
    EXPECT_EQ(Highlights(), before);
    EXPECT_EQ(grid.coverOverlayHalf.at(1)->Position(), kShieldParking);

    At(4, 0)->OnTouchMouseEnter();
    EXPECT_EQ(grid.selectedEnemyUnit, At(4, 0)->unit);
}

TEST_F(SelectionTest, UnderFogOfWarOnlyEnemiesInSightAreTargets) {
    PlayLevel(TileType::Square, "e . a T e", "rules: {enableFogOfWar: true}");
    Press(At(2, 0));
    // The enemy at 4,0 is hidden by the cover at 3,0 and stays unlit, while the one at 0,0 is in
    // plain view.
    EXPECT_EQ(Highlights(), "HWS..");
}

TEST_F(SelectionTest, AWrongTargetIsRefusedAndTheAimKept) {
    using enum AbilityTargetType;
    struct Case {
        AbilityTargetType type;
        int column;
        const char* refusal;
    };
    // The hero is at column 2 and reaches three tiles. Column 6 is four away, and column 0 is near
    // enough but behind full cover, which gives the same message. Column 5 is in range but empty.
    const Case cases[] = {
        {AllUnits, 6, "Out Of Range"},       {AllUnits, 0, "Out Of Range"},       {AllUnits, 5, "No target!"},
        {Hostile, 3, "Target is friendly!"}, {Friendly, 4, "Target is hostile!"}, {EmptyTile, 4, "Tile is occupied!"},
    };
    PlayLevel(TileType::Square, "e T a f e . e");
    Press(At(2, 0));
    for (const Case& test : cases) {
        Aim(test.type);
        EXPECT_EQ(Press(At(test.column, 0)), test.refusal);
        EXPECT_TRUE(GridManager::IsInTargetTileSelectMode());
        // A refusal leaves the aim standing, so both the mode and the chosen ability are cleared
        // before the next case.
        GridManager::ExitTargetTileSelectMode();
        UnitControl::selectedUnit->ClearSelectedAbility();
    }

    // Without effects the ability has nothing to do on the empty tile, but the press is still
    // accepted, with no message, and ends the aim.
    Aim(EmptyTile);
    GridManager::currentUAB->effectAttrs.clear();
    EXPECT_EQ(Press(At(5, 0)), "");
    EXPECT_FALSE(GridManager::IsInTargetTileSelectMode());
}

TEST_F(SelectionTest, AnAreaIsPreviewedWhereHoveredButStrikesWherePressed) {
    PlayLevel(TileType::Square, "e e . a . e e e");
    Press(At(3, 0));
    Aim(AbilityTargetType::Hostile, 1);
    EXPECT_EQ(Highlights(), "RRRSRRR.");
    At(0, 0)->OnTouchMouseEnter();
    // The area of one tile round 0,0 lights columns 0 and 1 as hostile. The other tiles keep their
    // range mark.
    EXPECT_EQ(Highlights(), "HHRSRRR.");

    // Pressed without hovering first, so the area must come from 6,0 and not from the previewed
    // 0,0. It covers columns 5 to 7, and 7 is hit although it is itself outside the range.
    Press(At(6, 0));
    Run(3);
    EXPECT_EQ(At(0, 0)->unit->HP, 100);
    EXPECT_LT(At(7, 0)->unit->HP, 100);
}

TEST_F(SelectionTest, ALineStartsAimedAtANeighbourAndTheNextSceneForgetsIt) {
    PlayLevel(TileType::Square, "a . e e e");
    Press(At(0, 0));
    Aim(AbilityTargetType::Hostile, 0, TargetArea::Cone);
    // A neighbour is aimed at as soon as the mode begins, before the pointer has touched a tile.
    EXPECT_EQ(GridManager::instance->highlightedTile, At(1, 0));
    At(2, 0)->OnTouchMouseEnter();
    EXPECT_EQ(Highlights(), "SHHH.");

    At(2, 0)->OnTouchMouseExit();
    // The lists must hold something here, or finding them empty in the next scene would prove
    // nothing.
    ASSERT_FALSE(GridManager::walkableList.empty());
    ASSERT_FALSE(GridManager::hostileList.empty());

    LoadScene(AddLevel(TileType::Hex, "a . e"));
    EXPECT_FALSE(GridManager::IsInTargetTileSelectMode());
    EXPECT_FALSE(GridManager::currentUAB);
    EXPECT_FALSE(GridManager::uABScrTile);
    for (const TileList* list :
         {&GridManager::walkableList, &GridManager::walkableListWithAttack, &GridManager::hostileList,
          &GridManager::tempHostileTileList, &GridManager::tilesInAbilityRange, &GridManager::currentAOETileGroup}) {
        EXPECT_TRUE(list->empty());
    }
}

} // namespace
} // namespace sixfold
