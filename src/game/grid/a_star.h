#pragma once

#include "engine/core/math.h"
#include "game/grid/grid_types.h"

namespace sixfold {

/// A best-first search over the tiles' links. A step costs 1 while the estimate of the rest is in world units, so on
/// large tiles a detour is not always the shortest one. Of equal candidates the one met first wins.
class AStar {
public:
    /// From origin to destination, both included, over open ground; the destination itself may be anything.
    /// Empty when there is no way.
    static TileList SearchWalkableTile(Ref<Tile> originTile, Ref<Tile> destTile);
    static TileList SearchToOccupiedTile(Ref<Tile> originTile, Ref<Tile> destTile);
    /// The same path as positions, without the origin's.
    static std::vector<Vec3> SearchWalkablePos(Ref<Tile> originTile, Ref<Tile> destTile);
    /// Steps over all links, whatever stands on the tiles; -1 when no links join the two.
    static int Distance(Ref<Tile> srcTile, Ref<Tile> targetTile);

    static std::vector<Vec3> InvertArray(const std::vector<Vec3>& p) { return {p.rbegin(), p.rend()}; }
    static TileList InvertTileArray(const TileList& p) { return {p.rbegin(), p.rend()}; }
    /// Wipes a search's bookkeeping from the tiles it touched.
    static void ResetGraph(Tile& hTile, const std::vector<Tile*>& oList, const std::vector<Tile*>& cList);
};

} // namespace sixfold
