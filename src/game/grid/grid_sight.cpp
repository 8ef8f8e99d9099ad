/*
 * Decides whether one tile can see another by casting rays against the obstacle layer. The tile
 * overload passes its positions to the one for points, which tries a direct ray and then one
 * leaned to either side. A single clear ray is enough.
 */
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "game/grid/grid_manager.h"
#include "game/grid/layer_manager.h"
#include "game/grid/obstacle.h"
#include "game/grid/tile.h"

namespace sixfold {
namespace {

// How far a unit leans out to look past cover, in tile sizes.
constexpr float kHexLean = 0.4F;
constexpr float kSquareLean = 0.2F;

constexpr float kDebugLineSeconds = 1.5F;

bool IsClear(const Ray& ray, float length) {
    const auto blocks = [](const RayHit& hit) {
        const Ref<Obstacle> obstacle = hit.collider->Get<Obstacle>();
        return obstacle && obstacle->coverType == CoverType::BlockFull;
    };
    // A hit without an Obstacle, or with half cover, lets the ray pass.
    return std::ranges::none_of(Physics::RaycastAll(ray, length, MaskOf(LayerManager::obstacle)), blocks);
}

} // namespace

bool GridManager::IsInLOS(Ref<Tile> targetTile, Ref<Tile> srcTile, bool debugging) {
    return targetTile && srcTile && IsInLOS(targetTile->pos, srcTile->pos, debugging);
}

bool GridManager::IsInLOS(Vec3 pos1, Vec3 pos2, bool debugging) {
    // Equal points leave no direction to normalise.
    if (pos1 == pos2) return true;
    const float length = DistanceBetween(pos1, pos2);
    const Vec3 direction = (pos2 - pos1).Normalized();
    const float lean = GetTileSize() * (instance->type == TileType::Hex ? kHexLean : kSquareLean);
    // At right angles to the ray on the ground: direction (1, 0, 0) gives (0, 0, 1) times the
    // lean. The leaned rays run parallel to the direct one.
    const Vec3 aside = Vec3{-direction.z, 0, direction.x}.Normalized() * lean;

    bool isSeen = false;
    for (const Vec3 origin : {pos1, pos1 + aside, pos1 - aside}) {
        const Ray ray{origin, direction};
        const bool isClear = IsClear(ray, length);
        // Debugging skips the early return, so that all three rays are drawn.
        if (debugging) DebugLines::Add(origin, ray.At(length), isClear ? kWhite : kRed, kDebugLineSeconds);
        else if (isClear) return true;
        isSeen = isSeen || isClear;
    }
    return isSeen;
}

} // namespace sixfold
