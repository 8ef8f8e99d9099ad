/*
 * Keeps the links between tiles and the walls that cut them. Links are kept on both ends:
 * `AddNeighbour` and `RemoveNeighbour` change the two tiles together and move each between
 * `neighbours` and `disconnectedNeighbour`. `AddWall` records the wall on both tiles before it
 * cuts the link, and `RemoveWall` undoes all of it. `SetNeighbours` is the exception, as it
 * replaces the list of one tile alone.
 */
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "game/grid/board_layout.h"
#include "game/grid/obstacle.h"
#include "game/grid/tile.h"

#include <unordered_set>

namespace sixfold {
namespace {

constexpr float kNeighbourAngleTolerance = 2;
/// A wall template is half a tile long, which a hex's side is a little more than.
constexpr float kHexWallScale = 1.2F;

// `DeltaAngle` measures across the full turn, so 350 and 10 are 20 apart and share a side of a
// hex, whose limit is 30.
bool FacesSameSide(float a, float b, TileType type) { return std::abs(DeltaAngle(a, b)) < SideWidth(type) / 2; }

void Link(Tile& from, Ref<Tile> to) {
    if (Contains(from.neighbours, to)) return;
    from.neighbours.push_back(to);
    RemoveFirst(from.disconnectedNeighbour, to);
}

void Unlink(Tile& from, Ref<Tile> to) {
    // Only a tile that really was linked moves over, so cutting twice adds no duplicate.
    if (RemoveFirst(from.neighbours, to)) from.disconnectedNeighbour.push_back(to);
}

auto FindWall(std::vector<Wall>& walls, Ref<Tile> a, Ref<Tile> b) {
    return std::ranges::find_if(walls, [a, b](const Wall& wall) { return wall.Contains(a, b); });
}

std::string NameOf(const Tile& tile) { return tile.object().name + " (Tile)"; }

} // namespace

Wall::Wall(Ref<Object> obj, Ref<Tile> t1, Ref<Tile> t2, float ang) : wallObj(obj), tile1(t1), tile2(t2), angle(ang) {
    // One turn of correction is enough for `AddWall`, which passes at most a direction plus 180:
    // 270 becomes 450 and is stored as 90.
    if (angle > 360) angle -= 360;
    else if (angle < 0) angle += 360;
}

bool Wall::Contains(Ref<Tile> t1, Ref<Tile> t2) const {
    return (t1 == tile1 || t1 == tile2) && (t2 == tile1 || t2 == tile2);
}

void Tile::SetNeighbours(TileList nn) {
    neighbours = std::move(nn);
    ++linksRevision_;
}

void Tile::AddNeighbour(Ref<Tile> tile) {
    if (!tile) return;
    Link(*this, tile);
    Link(*tile, this);
    ++linksRevision_;
}

void Tile::RemoveNeighbour(Ref<Tile> tile) {
    if (!tile) return;
    Unlink(*this, tile);
    Unlink(*tile, this);
    ++linksRevision_;
}

Ref<Tile> Tile::GetNeighbourFromAngle(float angle) const {
    for (const Ref<Tile> neighbour : neighbours) {
        if (std::abs(AngleTo(neighbour->pos) - angle) < kNeighbourAngleTolerance) return neighbour;
    }
    return nullptr;
}

Ref<Tile> Tile::AddWall(float angle, Ref<Obstacle> wallPrefab) {
    const auto onThatSide = std::ranges::find_if(neighbours, [this, angle](Ref<Tile> neighbour) {
        return FacesSameSide(angle, std::trunc(AngleTo(neighbour->pos)), type);
    });
    if (onThatSide == neighbours.end()) {
        Log::Info("no neighbour    " + NameOf(*this));
        return nullptr;
    }
    // Copied out because `RemoveNeighbour` below erases from the list that the iterator points
    // into.
    const Ref<Tile> other = *onThatSide;
    if (FindWall(walls, other, this) != walls.end()) {
        Log::Info("wall existed   " + NameOf(*other) + "    " + NameOf(*this));
        return nullptr;
    }

    // Without a prefab the wall has no object, but it is recorded and cuts the link all the same.
    const Ref<Object> wallObj = wallPrefab ? MakeWallObject(wallPrefab, *other) : nullptr;
    const float dir = AngleTo(other->pos);
    walls.emplace_back(wallObj, other, this, dir);
    // Both records share the object and name the tiles in the same order; only the angle is turned
    // round, such as 30 here and 210 there.
    other->walls.emplace_back(wallObj, other, this, dir + 180);
    RemoveNeighbour(other);
    return other;
}

Ref<Object> Tile::MakeWallObject(Ref<Obstacle> wallPrefab, const Tile& other) {
    const bool isHex = type == TileType::Hex;
    const float size = object().LocalScale().x / (isHex ? kHexTileScale : 1);
    const Vec3 position = pos + (other.pos - pos).Normalized() * (size / 2);
    const Ref<Object> wall = Instantiate(wallPrefab->object(), position, Quat::Euler(0, -(AngleTo(other.pos) + 90), 0));
    wall->SetLocalScale(kOne * (isHex ? size * kHexWallScale : size));
    wall->SetParent(object());
    return wall;
}

Ref<Tile> Tile::RemoveWall(float angle) {
    const auto found =
        std::ranges::find_if(walls, [this, angle](const Wall& wall) { return FacesSameSide(angle, wall.angle, type); });
    if (found == walls.end()) return nullptr;
    // A copy, since erasing destroys the record that `found` points to while its tiles and object
    // are still needed.
    const Wall wall = *found;
    walls.erase(found);

    const Ref<Tile> other = wall.tile1 == this ? wall.tile2 : wall.tile1;
    AddNeighbour(other);
    if (const auto twin = FindWall(other->walls, this, other); twin != other->walls.end()) other->walls.erase(twin);
    // The object is shared by both records, so it goes once, after both have been erased.
    if (wall.wallObj) DestroyNow(wall.wallObj);
    return other;
}

TileList GroundFrom(Ref<Tile> start, const std::function<bool(const Tile&)>& passable) {
    TileList reached{start};
    std::unordered_set<const Tile*> seen{&*start};
    // `reached` is both result and queue. It grows during the loop, which is why it is walked by
    // index: a push may move its storage and invalidate iterators.
    for (std::size_t i = 0; i < reached.size(); ++i) {
        for (const Ref<Tile> next : reached[i]->neighbours) {
            // `start` itself is never put to `passable`, so it is in the result even if it would
            // fail.
            if (passable(*next) && seen.insert(&*next).second) reached.push_back(next);
        }
    }
    return reached;
}

} // namespace sixfold
