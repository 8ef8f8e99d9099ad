/*
 * Builds land for a made-up board and checks it against what play needs of it: level tiles, water
 * that runs on past the edge, a clear view and cover of a readable height. The last two tests go
 * through every biome by name, so a newly added one is held to the same limits.
 */
#include "engine/data/schema.h"
#include "game/grid/biome_land.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

using BiomeTest = EngineTest;

/// Eleven squares each way, with a river down the middle and a chasm in a corner.
std::vector<BiomeCell> RiverBoard() {
    std::vector<BiomeCell> cells;
    for (int x = -5; x <= 5; ++x) {
        for (int z = -5; z <= 5; ++z)
            cells.push_back({{float(x), 0, float(z)}, z == 0 ? Terrain::Water : Terrain::Ground});
    }
    // The first cell pushed is x -5, z -5, a ground corner away from the river at z 0.
    cells.front().terrain = Terrain::Pit;
    return cells;
}

TEST_F(BiomeTest, UnitsStandOnLevelGroundAndRiversRunOnBeyondTheBoard) {
    const Land land(*Assets<Biome>::Find("forest"), RiverBoard(), 3);
    for (const BiomeCell& cell : land.Cells()) {
        if (cell.terrain == Terrain::Ground) EXPECT_NEAR(land.Height(cell.position), 0, 0.01F);
        else EXPECT_LT(land.Height(cell.position), Land::kWaterLevel);
    }
    EXPECT_LT(land.WaterMesh().bounds.min.x, -12);
    EXPECT_GT(land.WaterMesh().bounds.max.x, 12);
}

TEST_F(BiomeTest, NoSceneryHidesATileFromTheOpeningCamera) {
    // How far a line of sight drops for each unit of x. A point hides the ground at x - y / 1.1,
    // so one that is 2.2 high at x 7 covers the tile at x 5.
    constexpr float kSightSlope = 1.1F;
    for (const std::string& name : Assets<Biome>::Names()) {
        Land land(*Assets<Biome>::Find(name), RiverBoard(), 7);
        const Bounds& board = land.Board();
        int inTheWay = 0;
        for (const SceneryPiece& piece : PlaceScenery(land)) {
            if (piece.small) continue;
            for (const Vertex& vertex : piece.mesh->vertices) {
                const Vec3 point = piece.matrix.Point(vertex.position);
                const Vec3 covered{point.x - point.y / kSightSlope, 0, point.z};
                inTheWay += covered.x > board.min.x && covered.x < board.max.x && covered.z > board.min.z &&
                            covered.z < board.max.z;
            }
        }
        EXPECT_EQ(inTheWay, 0) << name;
    }
}

TEST_F(BiomeTest, CoverLooksAsHighAsItCounts) {
    for (const std::string& name : Assets<Biome>::Names()) {
        const Biome& biome = *Assets<Biome>::Find(name);
        const auto height = [&](Asset<Model> model) { return model->GetMesh(biome.palette)->bounds.max.y; };
        // The bands must not meet: half cover may reach 0.59 at most, while full cover starts at
        // 0.95 and full walls at 0.93.
        for (const Asset<Model> model : biome.halfCover) EXPECT_NEAR(height(model), 0.47F, 0.12F) << name;
        for (const Asset<Model> model : biome.fullCover) EXPECT_NEAR(height(model), 1.2F, 0.25F) << name;
        EXPECT_NEAR(height(biome.halfWall), 0.47F, 0.12F) << name;
        EXPECT_NEAR(height(biome.fullWall), 1.05F, 0.12F) << name;
    }
}

} // namespace
} // namespace sixfold
