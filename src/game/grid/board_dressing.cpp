/*
 * Gives a finished board its look when the component wakes, so the tiles, obstacles and walls must
 * exist by then. One walk over the tiles dresses cover and walls and, if no cells were supplied,
 * derives them; the cells then go to DressBoard. Last comes a separate object for the field lines,
 * whose mesh is built from the tiles whenever its source is called.
 */
#include "game/grid/board_dressing.h"

#include "engine/data/schema.h"
#include "engine/render/mesh_renderer.h"
#include "game/grid/grid_manager.h"
#include "game/grid/obstacle.h"
#include "game/grid/tile.h"

namespace sixfold {
namespace {

// A tile that is not walkable because a prop stands on it still counts as ground; only one without
// a prop becomes blocked.
BiomeCell PlainCell(const Tile& tile) {
    const bool hasProp = static_cast<bool>(tile.obstacle);
    return {tile.pos, tile.walkable || hasProp ? Terrain::Ground : Terrain::Blocked, hasProp};
}

bool IsFull(const Obstacle& obstacle) { return obstacle.coverType == CoverType::BlockFull; }

struct Chalk {
    float width; ///< In tile sizes, inwards from the tile's edge.
    Color edge;
    Color inner;
};

constexpr Chalk kSeam{0.016F, {0.02F, 0.03F, 0.05F, 0.2F}, {0.02F, 0.03F, 0.05F, 0.1F}};
// The border is pale on dark, so that it shows on snow and in a cave alike.
constexpr Chalk kBorderShade{0.075F, {0.02F, 0.03F, 0.05F, 0.45F}, {0.02F, 0.03F, 0.05F, 0.15F}};
constexpr Chalk kBorder{0.035F, {1, 0.95F, 0.8F, 0.7F}, {1, 0.95F, 0.8F, 0.7F}};
constexpr float kChalkHeight = 0.012F;

// Appends one side as a flat strip between the tile's outline and a smaller copy of it. A width of
// 0.075 puts the inner rim at 0.85 of the way from the centre to the corners.
void DrawSide(Mesh& mesh, const Tile& tile, int side, const Chalk& chalk) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const auto& [reach, color] : {std::pair{1.0F, chalk.edge}, std::pair{1 - 2 * chalk.width, chalk.inner}}) {
        for (const int corner : {side, side + 1}) {
            const Vec3 offset = CornerBefore(tile.type, corner) * (reach * GridManager::GetTileSize());
            mesh.vertices.push_back({tile.pos + offset + kUp * kChalkHeight, kUp, Pack(color)});
        }
    }
    // Vertices 0 and 1 are the outer corners, 2 and 3 the inner ones, and the two triangles share
    // the edge from 1 to 2. `first` shifts them past the strips already in the mesh.
    for (const std::uint32_t index : {0, 2, 1, 1, 2, 3}) mesh.indices.push_back(first + index);
}

/// Water, chasms and tangles show by themselves where the field ends.
bool IsField(const Tile& tile) { return tile.walkable || tile.obstacle; }

// A wall counts as a tile behind, so the side it stands on gets a seam and not a border. Angles
// are compared with a tolerance of one degree.
bool HasTileBehind(const Tile& tile, int side) {
    const float angle = SideAngle(tile.type, side);
    return tile.GetNeighbourFromAngle(angle) || std::ranges::any_of(tile.walls, [angle](const Wall& wall) {
               return std::abs(DeltaAngle(wall.angle, angle)) < 1;
           });
}

std::shared_ptr<const Mesh> ChalkMesh(const TileList& tiles) {
    auto mesh = std::make_shared<Mesh>();
    for (const Ref<Tile> tile : tiles) {
        for (int side = 0; side < SideCount(tile->type) && IsField(*tile); ++side) {
            const bool isBorder = !HasTileBehind(*tile, side);
            DrawSide(*mesh, *tile, side, isBorder ? kBorderShade : kSeam);
            // Both strips lie at the same height, so the narrow pale one must follow the dark one
            // that it covers in part.
            if (isBorder) DrawSide(*mesh, *tile, side, kBorder);
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace

void BoardDressing::OnWake() {
    // Must be read before the loop, which fills `cells` itself.
    const bool isPlain = cells.empty();
    for (const Ref<Tile> tile : Get<GridManager>()->allTiles) {
        if (isPlain) cells.push_back(PlainCell(*tile));
        if (tile->obstacle) AddCover(tile->obstacle->object(), *biome, IsFull(*tile->obstacle));
        for (const Wall& wall : tile->walls) {
            // Only the wall's first tile dresses it, so a wall listed by both of its tiles is not
            // given a second prop.
            if (!wall.wallObj || wall.tile1 != tile) continue;
            const bool isFull = IsFull(*wall.wallObj->Get<Obstacle>());
            AddProp(wall.wallObj->FindChild("Look"), *biome, isFull ? biome->fullWall : biome->halfWall);
        }
    }
    DressBoard(biome, std::exchange(cells, {}), seed);
    ChalkField(Get<GridManager>()->allTiles);
}

void BoardDressing::ChalkField(const TileList& tiles) const {
    const Ref<MeshRenderer> lines = Object::Create("Field Lines")->Add<MeshRenderer>();
    lines->SetMaterial(Assets<Material>::Find("Field Lines"));
    lines->castShadows = false;
    // Captures a copy of the list, so the source does not depend on the caller's reference; the
    // tiles' state is read when it runs.
    lines->meshSource = [tiles] { return ChalkMesh(tiles); };
}

} // namespace sixfold
