/*
 * Checks lines of sight, the joints between touching obstacles, the cover on each side of a tile
 * and the defence bonus it gives, along with the angle helper. Boards are small maps built from
 * signs and walls, and both shapes are tried, as hex and square tiles pick their sides
 * differently. Cover is set up when a board loads, and the queries afterwards take the place an
 * attack comes from and choose the side facing it.
 */
#include "game/battle/game_control_qn.h"
#include "game/grid/board_test.h"
#include "game/grid/obstacle.h"
#include "game/grid/utility.h"

namespace sixfold {
namespace {

using SightTest = BoardTest;

TEST_F(SightTest, OnlyFullCoverAcrossAllThreeRaysBlocksSight) {
    struct Case {
        TileType type;
        const char* rows;
        const char* boardKeys;
        bool isSeen;
    };
    // On the staggered hex board one T beside the line leaves a ray free, as in the fourth row,
    // while a T on either side closes them all. Half cover and gaps do not block.
    const Case cases[] = {
        {TileType::Hex, "a T e", "", false},
        {TileType::Hex, "a h e", "", true},
        {TileType::Hex, "a ~ e", "", true},
        {TileType::Hex, ". a/T ./. e", "", true},
        {TileType::Hex, ". a/T T/. e", "", false},
        {TileType::Square, "a T e", "", false},
        {TileType::Square, "a T/. e", "", true},
        {TileType::Square, "a . e", "walls: {full: [1 0 E]}", false},
        {TileType::Square, "a . e", "walls: {half: [1 0 E]}", true},
        // One side of a hex is narrow enough to lean past; a run of them is not.
        {TileType::Hex, ". . ./a . e/. . .", "walls: {full: [1 1 E]}", true},
        {TileType::Hex, ". . ./a . e/. . .", "walls: {full: [1 1 NE E SE]}", false},
    };
    for (const Case& test : cases) {
        LoadScene(AddLevel(test.type, test.rows, "", test.boardKeys));
        // The two units stand in different places from case to case, so they are picked out of the
        // whole board. Each map must have exactly two.
        TileList ends = GridManager::GetAllTiles();
        std::erase_if(ends, [](Ref<Tile> tile) { return !tile->unit; });
        EXPECT_EQ(GridManager::IsInLOS(ends[0], ends[1]), test.isSeen) << test.rows << " " << test.boardKeys;
        // Sight has to be the same from both ends, here with the optional last argument set as
        // well.
        EXPECT_EQ(GridManager::IsInLOS(ends[1], ends[0], true), test.isSeen) << test.rows << " " << test.boardKeys;
        EXPECT_TRUE(GridManager::IsInLOS(ends[0], ends[0]));
        EXPECT_FALSE(GridManager::IsInLOS(ends[0], nullptr));
    }
}

TEST_F(SightTest, ObstaclesThatTouchAreJoinedOnceByTheStrongerCover) {
    LoadScene(AddLevel(TileType::Square, "a h h T e"));
    std::vector<CoverType> joints;
    for (const Ref<Obstacle> obstacle : FindAll<Obstacle>()) {
        // An obstacle without a tile of its own is a joint. Three obstacles in a row touch twice:
        // the two h signs give half cover, and h with T gives full.
        if (!obstacle->occupiedTile) joints.push_back(obstacle->coverType);
    }
    EXPECT_EQ(joints, (std::vector{CoverType::BlockHalf, CoverType::BlockFull}));
}

TEST_F(SightTest, EachSideHasTheCoverBesideItAndACornerTheStronger) {
    using enum CoverType;
    PlayLevel(TileType::Square, ". T ./h a ./. . e", "", "walls: {half: [1 1 S]}");
    const Ref<Tile> square = At(1, 1);
    // The sides run south, east, north, west: the half wall, nothing, the T above and the h to the
    // left.
    EXPECT_EQ(square->cover, (std::vector{BlockHalf, None, BlockFull, BlockHalf}));
    // The wall was written as the south side of 1,1 but also covers the tile below it, from the
    // north.
    EXPECT_EQ(At(1, 2)->GetCoverType(square->pos), BlockHalf);
    // From the upper left both the north and the west side face the attacker, and full wins over
    // half.
    EXPECT_EQ(square->GetCoverType(At(0, 0)->pos), BlockFull);
    EXPECT_EQ(square->GetCoverTypeSquare(At(0, 0)->pos), BlockFull);
    // From the lower right the sides are south with half cover and east with none, so the half
    // cover counts.
    EXPECT_EQ(square->GetCoverType(At(2, 2)->pos), BlockHalf);
    EXPECT_EQ(square->GetCoverType(At(2, 1)->pos), None);
    EXPECT_FALSE(At(2, 2)->GotCover());
    EXPECT_EQ(At(2, 2)->overlayPos.at(0), kShieldParking);
    EXPECT_EQ(At(1, 0)->GetCoverType(square->pos), None);

    PlayLevel(TileType::Hex, ". . ./. . ./. a ./h . ./. e .");
    EXPECT_EQ(At(1, 2)->cover, (std::vector{None, None, None, None, None, BlockHalf}));
    // Straight down a hex board falls between two sides. The h at 0,3 covers the lower left one,
    // and that is enough.
    EXPECT_EQ(At(1, 2)->GetCoverType(At(1, 4)->pos), BlockHalf);
    EXPECT_EQ(At(1, 2)->GetCoverTypeHex(At(1, 4)->pos), BlockHalf);
    EXPECT_EQ(At(1, 2)->GetCoverType(At(1, 0)->pos), None);
}

TEST_F(SightTest, AnAdjacentEnemyCancelsHalfCoverOnHexBoardsOnly) {
    struct Case {
        TileType type;
        const char* rows;
        float bonus;
    };
    // The attacker is at 3,0 and the second enemy, if there is one, at 0,0 beside the target. It
    // brings 0.55 down to 0 on the hex board but leaves full cover at 0.85, and a friend f in the
    // same place changes nothing.
    const Case cases[] = {{TileType::Hex, ". a h e", 0.55F},
                          {TileType::Hex, "f a h e", 0.55F},
                          {TileType::Hex, "e a h e", 0},
                          {TileType::Hex, "e a T e", 0.85F},
                          {TileType::Square, "e a h e", 0.55F}};
    for (const Case& test : cases) {
        LoadScene(AddLevel(test.type, test.rows));
        Step(2);
        const Ref<Tile> target = At(1, 0);
        const Ref<Tile> attacker = At(3, 0);
        EXPECT_EQ(target->GetCoverDefendBonus(attacker), test.bonus) << test.rows;
        const float named = test.type == TileType::Hex ? target->GetCoverDefendBonusHex(attacker)
                                                       : target->GetCoverDefendBonusSquare(attacker);
        EXPECT_EQ(named, test.bonus) << test.rows;
    }
}

TEST(UtilityTest, AnglesRunCounterClockwiseFromXAndStayBelowAFullTurn) {
    // The last direction lies a hair below the x axis. Its angle would round to 360 and must come
    // out as 0 instead.
    const std::pair<Vec2, float> cases[] = {{{0, 0}, 0},    {{1, 1}, 45},    {{0, 3}, 90},   {{-1, 1}, 135},
                                            {{-2, 0}, 180}, {{-1, -1}, 225}, {{1, -1}, 315}, {{1, -1e-9F}, 0}};
    for (const auto& [direction, angle] : cases) EXPECT_NEAR(Utility::VectorToAngle(direction), angle, 1e-3);
    // A Vec3 is measured by x and z, and its height of 5 is ignored.
    EXPECT_EQ(Utility::VectorToAngle(Vec3{0, 5, -2}), 270);
}

} // namespace
} // namespace sixfold
