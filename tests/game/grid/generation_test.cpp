/*
 * Checks how boards come into being: laid out by the generator or from a map, strewn with blocked
 * tiles and pickups, filled with units and divided by walls. Most tests load a scene through
 * Generate, whose board builds itself on loading, and then read the tiles from GridManager.
 * Loading again replaces the board, so references to tiles are fetched anew after it.
 */
#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "game/battle/collectible_qn.h"
#include "game/grid/board_test.h"
#include "game/grid/obstacle.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

class GenerationTest : public BoardTest {
protected:
    void Generate(const std::string& fields) {
        // `fields` is spliced in after a comma and so must hold at least one key. The board is
        // listed before the controller, the order that the test of faction zero is about.
        LoadObjects("Board: {GridManager: {randomizeGridUponStart: true, " + fields +
                    "}}\n"
                    "Control: {GameControlQN: {usesSaveSlot: false}}");
    }

    template <class Test> static int CountTiles(Test test) {
        return static_cast<int>(std::ranges::count_if(GridManager::GetAllTiles(), test));
    }
};

TEST_F(GenerationTest, TilesAreLaidAboutTheBoardAndLinkedAcrossTheirSides) {
    Generate("type: Square, width: 7.5");
    // 8 columns by 11 rows, 2.5 apart and centred on the origin: 7 steps between columns put the
    // first at -8.75, and 10 between rows put it at -12.5.
    EXPECT_EQ(Count(GridManager::GetAllTiles()), 88);
    EXPECT_EQ(At(0, 0)->pos, (Vec3{-8.75F, 0, -12.5F}));
    EXPECT_EQ(Places(At(1, 1)->GetNeighbours()), "1,0 0,1 2,1 1,2");

    Generate("type: Hex");
    EXPECT_EQ(Count(GridManager::GetAllTiles()), 39);
    EXPECT_EQ(Places(At(1, 1)->neighbours), "1,0 2,0 0,1 2,1 1,2 2,2");
    // Angles run clockwise from the far side, so 30 leads to the next row and 90 along the same
    // one.
    EXPECT_EQ(At(1, 1)->GetNeighbourFromAngle(30), At(2, 2));
    EXPECT_EQ(GridManager::GetNearestTile(At(3, 2)->pos + Vec3{0.5F, 40, 0}), At(3, 2));
}

TEST_F(GenerationTest, EachLayoutLaysItsOwnKindOfTileWhateverTheBoardsType) {
    Generate("type: Hex, width: 7.5");
    const int hexes = Count(GridManager::GetAllTiles());
    const Vec3 firstHex = At(0, 0)->pos;
    // Loads a board that does not generate itself, makes sure it is empty, then calls the given
    // layout directly. The type passed is the opposite of the layout's, so tiles that took their
    // type from the board would be found out.
    const auto lay = [this](const char* type, void (GridManager::*layout)()) {
        LoadObjects(fmt::format("Board: {{GridManager: {{type: {}, width: 7.5}}}}", type));
        ASSERT_TRUE(GridManager::GetAllTiles().empty());
        (*GridManager::instance.*layout)();
    };
    lay("Hex", &GridManager::GenerateSquareGrid);
    EXPECT_EQ(Count(GridManager::GetAllTiles()), 88);
    EXPECT_EQ(At(0, 0)->type, TileType::Square);
    EXPECT_EQ(At(0, 0)->pos, (Vec3{-8.75F, 0, -12.5F}));

    lay("Square", &GridManager::GenerateHexGrid);
    EXPECT_EQ(Count(GridManager::GetAllTiles()), hexes);
    EXPECT_EQ(At(0, 0)->type, TileType::Hex);
    EXPECT_EQ(At(0, 0)->pos, firstHex);
}

TEST_F(GenerationTest, AMapGivesTheSameBoardAsTheGenerator) {
    const auto describe = [] {
        std::string text;
        for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
            text += fmt::format("{} {}: {}\n", tile->pos.x, tile->pos.z, Places(tile->neighbours));
        }
        return text;
    };
    Generate("type: Hex, gridSize: 1, width: 3, length: 5");
    const std::string generated = describe();
    // The middle row has two tiles between rows of three, as the rows of a hex board interlock.
    // The units do not matter here, since `describe` writes down just positions and links.
    LoadScene(AddLevel(TileType::Hex, "a . ./. ./. . e"));
    EXPECT_EQ(describe(), generated);
}

TEST_F(GenerationTest, TheRateOfUnwalkableTilesIsMetExactlyAndCapped) {
    const auto isBlocked = [](Ref<Tile> tile) { return !tile->walkable; };
    Generate("type: Square, unwalkableRate: 0.2, useObstacle: true, enableVUnwalkable: false, addColletible: true,"
             "obstaclePrefabList: ['template:ScenePrefab/SquareCoverFull'], minCollectibleCount: 2,"
             "maxCollectibleCount: 2, collectiblePrefabList: ['template:Pickups/Coin Purse']");
    // 0.2 of 77 tiles is 15.4, rounded down to 15.
    EXPECT_EQ(CountTiles(isBlocked), 15);
    EXPECT_EQ(CountTiles([](Ref<Tile> tile) { return tile->obstacle && tile->obstacle->occupiedTile == tile; }), 15);
    EXPECT_EQ(CountTiles([](Ref<Tile> tile) { return tile->walkable && tile->collectible; }), 2);

    GridManager::instance->GenerateGrid(true);
    // Counts the objects in the scene, not the manager's list, so tiles or pickups left over from
    // the first board would show up as 154 or 4.
    EXPECT_EQ(Count(FindAll<Tile>()), 77);
    EXPECT_EQ(Count(FindAll<CollectibleQN>()), 2);

    Generate("type: Square, unwalkableRate: 3");
    EXPECT_EQ(CountTiles(isBlocked), 77);
}

/// The walkable tiles that can be walked to from the first of them.
TileList GroundAround(const TileList& tiles) {
    const auto first = std::ranges::find_if(tiles, [](Ref<Tile> tile) { return tile->walkable; });
    TileList reached;
    if (first != tiles.end()) reached.push_back(*first);
    // `reached` is both the result and the queue: tiles added in the loop are visited later in it.
    // It goes by index because push_back may move the elements. With no walkable tile the list
    // stays empty.
    for (int i = 0; i < Count(reached); ++i) {
        for (const Ref<Tile> next : reached[i]->neighbours) {
            if (next->walkable && !Contains(reached, next)) reached.push_back(next);
        }
    }
    return reached;
}

TEST_F(GenerationTest, TheBlockedTilesNeverCutTheWalkableGroundApart) {
    // The skirmish board falls apart for three of these seeds when the picks are left to chance, and the other boards
    // for nearly all.
    const std::pair<const char*, int> boards[] = {
        {"type: Hex, width: 10, length: 29, unwalkableRate: 0.13", 18},
        {"type: Hex, unwalkableRate: 0.5", 19},
        {"type: Square, unwalkableRate: 0.45", 34},
        {"type: Square, width: 2, length: 9, unwalkableRate: 0.9", 16},
    };
    for (const auto& [fields, blocked] : boards) {
        for (std::uint64_t seed = 15; seed <= 30; ++seed) {
            // Seeded before the board is made, so a failure can be repeated from the seed in its
            // message.
            Random::Seed(seed);
            Generate(fields);
            const int walkable = CountTiles([](Ref<Tile> tile) { return tile->walkable; });
            // The rate is rounded down here too: 2 by 9 tiles at 0.9 give 16.2, so 16 are blocked.
            // The ground is in one piece when the tiles reached from the first walkable one are as
            // many as all walkable ones.
            EXPECT_EQ(Count(GridManager::GetAllTiles()) - walkable, blocked) << fields << ", seed " << seed;
            EXPECT_EQ(Count(GroundAround(GridManager::GetAllTiles())), walkable) << fields << ", seed " << seed;
        }
    }
}

TEST_F(GenerationTest, SpawnEntriesFillTheirAreaByCountOrBudget) {
    // The area has room for 4, which caps a count of 9. Under BudgetBased a count of 1 no longer
    // limits the number, as 14 buys two Pawns, yet a count of 0 still yields none.
    const std::pair<const char*, int> cases[] = {
        {"unitCount: 2", 2},
        {"unitCount: 9", 4},
        {"unitCount: 1, spawnQuota: BudgetBased, budget: 14", 2},
        {"unitCount: 0, spawnQuota: BudgetBased, budget: 14", 0},
    };
    for (const auto& [quota, expected] : cases) {
        LoadObjects(fmt::format("Control: {{GameControlQN: {{usesSaveSlot: false}}}}\n"
                                "Board: {{GridManager: {{randomizeGridUponStart: true, type: Square, factionList: "
                                "[{{factionID: 3, spawnInfo: [{{area: [0, 0, 5, 5], {}, "
                                "unitPrefabs: ['template:Units/Pawn']}}]}}]}}}}\n"
                                "Registry: {{UnitControl: {{}}}}",
                                quota));
        const auto holdsOne = [](Ref<Tile> tile) { return tile->unit && tile->unit->factionID == 3; };
        EXPECT_EQ(CountTiles(holdsOne), expected) << quota;
        // The unit numbered 1 must exist just when more than one is expected.
        EXPECT_EQ(static_cast<bool>(FindObject("Gen3_Pawn_1")), expected > 1);
    }
}

TEST_F(GenerationTest, ABoardThatWakesBeforeItsControllerDeploysFactionZeroOnly) {
    Generate("type: Square, playerPlacementAreas: [[2.5, 0, -5, 2.5], [0, 5, 5, 5]]");
    EXPECT_EQ(Places(GridManager::GetAllPlaceableTiles()), "5,2 5,3");
    EXPECT_EQ(At(5, 2)->placementID, 0);
    EXPECT_EQ(At(5, 2)->state, TileState::Walkable);
}

TEST_F(GenerationTest, AWallCutsALinkBothWaysUntilEitherTileRemovesIt) {
    Generate("type: Hex");
    const Ref<Tile> tile = At(1, 1);
    // 95 is no exact side of a hexagon; it is taken as the nearest, 90, where tile 2,1 lies. Seen
    // from there the same wall stands at 270.
    const Ref<Tile> other = tile->AddWall(95, Templates::Find<Obstacle>("ScenePrefab/HexWallFull"));
    ASSERT_EQ(other, At(2, 1));
    EXPECT_EQ(Places(other->disconnectedNeighbour), "1,1");
    EXPECT_FALSE(Contains(tile->neighbours, other));
    // The side is already walled, so a second wall is refused and no tile is returned.
    EXPECT_FALSE(tile->AddWall(95));
    // Held apart from `walls`, which is empty after the removal, so that the last check can see
    // the wall object itself is gone.
    const Ref<Object> wall = tile->walls.at(0).wallObj;
    EXPECT_LT(DistanceBetween(wall->Position(), (tile->pos + other->pos) / 2), 1e-3);

    EXPECT_EQ(other->RemoveWall(270), tile);
    EXPECT_TRUE(Contains(tile->neighbours, other) && Contains(other->neighbours, tile));
    EXPECT_TRUE(tile->walls.empty() && other->walls.empty() && tile->disconnectedNeighbour.empty());
    EXPECT_FALSE(wall);
}

} // namespace
} // namespace sixfold
