/*
 * Times three grid queries, path search, walkable range and line of sight, on a generated board.
 * The benchmark loads the level first, and Microseconds then draws its random tile pairs from the
 * live grid and reports a median for each query.
 */
#include "engine/core/random.h"
#include "engine/data/content_index.h"
#include "game/grid/a_star.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "playtest/bench.h"

namespace sixfold {
namespace {

constexpr int kSamples = 2000;
constexpr int kMoveRange = 7;

/// 300 hexes, a sixth of them blocked, with twelve units a side.
constexpr const char* kBoard = R"(
level Path Bench:
  scene: Battle Core
  biome: forest
  rules: {usesSaveSlot: false, loadMode: UseCurrentData}
  board:
    generate:
      width: 15
      length: 40
      unwalkableRate: 0.17
      factionList:
        - factionID: 0
          spawnInfo: [{area: [-9, -10, 18, 20], unitCount: 12, unitPrefabs: ["template:Units/Goblin Raider"]}]
        - factionID: 1
          spawnInfo: [{area: [-9, -10, 18, 20], unitCount: 12, unitPrefabs: ["template:Units/Goblin Raider"]}]
)";

/// The median time of a query from a unit's tile to any other.
template <class Query> double Microseconds(Query query) {
    const TileList& tiles = GridManager::GetAllTiles();
    // A copy, because the erase below must not touch the grid's own list.
    TileList occupied = tiles;
    std::erase_if(occupied, [](Ref<Tile> tile) { return !tile->unit; });

    std::vector<double> samples;
    for (int i = 0; i < kSamples; ++i) {
        const Ref<Tile> from = Decor::Pick(occupied);
        const Ref<Tile> to = Decor::Pick(tiles);
        // The tiles are picked before the clock starts, so only the query is timed; the factor of
        // 1000 turns milliseconds into microseconds. Both picks can be the same tile.
        samples.push_back(Milliseconds([&] { query(from, to); }) * 1000);
    }
    return Median(samples);
}

const Benchmark board("board", [](Player& player, Report& report) {
    // The level text is added only once, so a repeated run finds it already there.
    if (!player.Content().Has("level", "Path Bench")) player.Content().AddText(kBoard);
    player.LoadScene("Path Bench");
    report.Set("pathUs", Microseconds([](Ref<Tile> from, Ref<Tile> to) { AStar::SearchWalkableTile(from, to); }));
    report.Set("rangeUs", Microseconds([](Ref<Tile> from, Ref<Tile>) {
                   GridManager::GetWalkableTilesWithinRange(from, kMoveRange);
               }));
    report.Set("sightUs", Microseconds([](Ref<Tile> from, Ref<Tile> to) { GridManager::IsInLOS(to, from); }));
});

} // namespace
} // namespace sixfold
