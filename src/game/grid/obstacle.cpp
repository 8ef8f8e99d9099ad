/*
 * Stands obstacles on tiles and, when they start, closes the gaps between neighbouring ones with
 * invisible colliders that are obstacles themselves.
 */
#include "game/grid/obstacle.h"

#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "engine/physics/collider.h"
#include "game/grid/grid_manager.h"
#include "game/grid/layer_manager.h"
#include "game/grid/tile.h"

namespace sixfold {
namespace {

const RegisterComponents<Obstacle> registered;

/// In tile sizes.
constexpr float kJointRadius = 0.25F;

} // namespace

void Obstacle::Describe(Schema<Obstacle>& schema) {
    schema.Field("coverType", &Obstacle::coverType).Field("occupiedTile", &Obstacle::occupiedTile);
}

void Obstacle::Place(Ref<Obstacle> prefab, Ref<Tile> tile, float scale) {
    const Ref<Obstacle> obstacle = Instantiate(prefab, tile->object().Position());
    Object& placed = obstacle->object();
    // Multiplies the prefab's own scale, so its proportions are kept.
    placed.SetLocalScale(placed.LocalScale() * scale);
    placed.SetParent(tile->object());
    // Tile and obstacle must point at each other: `OnStart` goes through the tile to its
    // neighbours' obstacles, and `JoinWith` goes back from an obstacle to its tile.
    obstacle->occupiedTile = tile;
    tile->obstacle = obstacle;
    tile->SetToUnwalkable(false);
}

void Obstacle::OnStart() {
    object().layer = LayerManager::obstacle;
    if (const Ref<Collider> collider = Get<Collider>()) collider->SetEnabled(true);
    // Joints have no tile and stop here, so they never make joints of their own.
    if (!occupiedTile) return;
    for (const Ref<Tile> neighbour : occupiedTile->neighbours) {
        if (neighbour->obstacle && !Contains(adjacentObs, neighbour->obstacle)) JoinWith(*neighbour->obstacle);
    }
}

/// Fills the gap between two obstacles, so that no ray slips through it.
void Obstacle::JoinWith(Obstacle& other) {
    Object& otherTile = other.occupiedTile->object();
    const Ref<Object> joint = Object::Create("collider");
    joint->layer = LayerManager::obstacle;
    joint->SetPosition((occupiedTile->object().Position() + otherTile.Position()) / 2);
    joint->SetParent(otherTile);
    joint->Add<SphereCollider>()->radius = GridManager::GetTileSize() * kJointRadius;
    // Takes the highest cover of the two, but at least half.
    joint->Add<Obstacle>()->coverType = std::max({coverType, other.coverType, CoverType::BlockHalf});
    // Noted on both sides, so the neighbour's own `OnStart` does not build a second joint.
    adjacentObs.emplace_back(other);
    other.adjacentObs.emplace_back(this);
}

} // namespace sixfold
