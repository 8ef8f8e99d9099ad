#pragma once

#include "engine/core/component.h"
#include "game/grid/grid_types.h"

namespace sixfold {

/// Something that gives cover: on a tile, between two as a wall, or the joint of two obstacles that touch.
/// Sight and cover rays run at the height of the tiles' centres, so its collider must cross that.
class Obstacle final : public Component {
public:
    static void Describe(Schema<Obstacle>& schema);

    /// Stands a copy of `prefab` on `tile`, which becomes unwalkable.
    static void Place(Ref<Obstacle> prefab, Ref<Tile> tile, float scale);

    CoverType coverType = CoverType::BlockHalf;
    Ref<Tile> occupiedTile;
    std::vector<Ref<Obstacle>> adjacentObs;

private:
    void OnStart() override;
    void JoinWith(Obstacle& other);
};

} // namespace sixfold
