/*
 * Builds a level's board from a drawn map, or prepares GridManager to generate one. With a map,
 * the constructor parses it, lays and links the tiles, puts up the walls and tells BoardDressing
 * what stands in each cell. Marked, and through it BuildDoor and BuildLevers, later finds tiles by
 * their marks in map_ and tiles_, which run index for index. On a generated board neither is
 * filled, so these calls find nothing.
 */
#include "game/grid/level_board.h"

#include <fmt/format.h>
#include <sstream>

#include "engine/animation/clip_animation.h"
#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "game/battle/battle_types.h"
#include "game/grid/board_dressing.h"
#include "game/grid/grid_manager.h"
#include "game/grid/obstacle.h"
#include "game/grid/prop_motion.h"
#include "game/grid/tile.h"

namespace sixfold {
namespace {

/// In spacings: past a neighbour's centre, short of a square's diagonal.
constexpr float kLinkDistance = 1.2F;
/// A lever stands at the back of its tile, to leave room for whoever pulls it.
constexpr Vec3 kLeverOffset{-0.3F, 0, 0};

constexpr std::pair<char, std::string_view> kGroundMarkers[] = {
    {sign::kExit, "ScenePrefab/ExitMarker"},
    {sign::kLever, "ScenePrefab/LeverMarker"},
    {sign::kPatrolEntry, "ScenePrefab/PatrolMarker"},
};

/// The way a door runs: between the two closed tiles beside it that lie farthest apart, or else across its way out.
Quat DoorRotation(const Tile& door) {
    // Neighbours cut off from the door's tile count as closed, like those that cannot be walked
    // on.
    TileList closed = door.disconnectedNeighbour;
    Vec3 outwards;
    for (const Ref<Tile> neighbour : door.neighbours) {
        if (neighbour->walkable) outwards += neighbour->pos - door.pos;
        else closed.push_back(neighbour);
    }
    Vec3 span;
    for (const Ref<Tile> a : closed) {
        for (const Ref<Tile> b : closed) span = std::ranges::max(span, a->pos - b->pos, {}, &Vec3::Length);
    }
    // Closed tiles at z = 1 and z = -1 give a span of length 2 along z, so the door looks along x.
    // Fewer than two closed tiles give no span, and the sum of the ways to the walkable neighbours
    // is used instead.
    return Quat::Looking(Count(closed) < 2 ? outwards : Cross(span, kUp));
}

Ref<ClipAnimation> Animate(std::string_view motion, const std::vector<Ref<Object>>& parts) {
    if (parts.empty()) return nullptr;
    const Ref<Object> player = Instantiate(Templates::Need(motion));
    player->Get<PropMotion>()->parts = parts;
    return player->Get<ClipAnimation>();
}

} // namespace

LevelBoard::LevelBoard(GridManager& grid, const DataNode& board, Asset<Biome> biome, int seed)
    : grid_(grid), biome_(biome) {
    board.AllowOnly({"type", "map", "walls", "generate"});
    // Equal when both keys are there as well as when neither is.
    if (board.Has("map") == board.Has("generate")) board.Fail("a board has either a map or the key generate");
    // Read before the rest because the layout and the names of the obstacle templates depend on
    // it.
    if (board.Has("type")) ReadValue(grid_.type, board["type"]);

    const Ref<BoardDressing> dressing = grid_.object().Add<BoardDressing>();
    dressing->biome = biome;
    dressing->seed = seed;
    if (board.Has("generate")) {
        if (board.Has("walls")) board["walls"].Fail("walls need a map");
        PrepareGeneration();
        // Comes after PrepareGeneration, so that values from the level replace the defaults set
        // there.
        ReadValue(grid_, board["generate"], {grid_.object()});
        layout_ = grid_.GeneratedLayout(grid_.type);
        return;
    }

    map_ = LevelMap::Parse(board["map"]);
    layout_ = {grid_.type, grid_.gridSize * grid_.gridToTileSizeRatio, grid_.baseHeight, map_.rowLengths};
    LayTiles();
    // Links need every tile laid, and AddWall below needs to know the tile behind a side.
    LinkTiles();
    board["walls"].AllowOnly({"half", "full"});
    // Half walls go first, so a side listed under both kinds fails at the full one.
    BuildWalls(board["walls"]["half"], CoverType::BlockHalf);
    BuildWalls(board["walls"]["full"], CoverType::BlockFull);
    for (const MapCell& cell : map_.cells) {
        dressing->cells.push_back(
            {layout_.Position(cell.column, cell.row), cell.terrain, cell.cover != CoverType::None});
    }
}

void LevelBoard::PrepareGeneration() {
    const Ref<Obstacle> half = ObstacleTemplate("Cover", CoverType::BlockHalf);
    const Ref<Obstacle> full = ObstacleTemplate("Cover", CoverType::BlockFull);
    grid_.randomizeGridUponStart = true;
    grid_.useObstacle = true;
    grid_.obstaclePrefabList = {half, half, half, full, full};
}

void LevelBoard::LayTiles() {
    for (const MapCell& cell : map_.cells) {
        // A cell outside the board still takes a slot, which keeps tiles_ in step with map_.cells.
        tiles_.push_back(cell.terrain == Terrain::Outside ? nullptr : grid_.AddTile(layout_, cell.column, cell.row));
        if (tiles_.back()) Furnish(cell, tiles_.back());
    }
}

void LevelBoard::Furnish(const MapCell& cell, Ref<Tile> tile) const {
    if (cell.cover != CoverType::None) Obstacle::Place(ObstacleTemplate("Cover", cell.cover), tile, grid_.gridSize);
    // Set after the cover is placed, so that the map has the last word on it.
    tile->walkable = cell.IsWalkable();
    tile->isExitTile = cell.Has(sign::kExit);
    tile->isPatrolEntryTile = cell.Has(sign::kPatrolEntry);
    tile->openForPlacement = cell.Has(sign::kDeployment);
    if (tile->openForPlacement) tile->placementID = kHeroFactionID;

    if (tile->isExitTile) Stand(tile, biome_->exitMarker, true);
    for (const auto& [mark, marker] : kGroundMarkers) {
        if (cell.Has(mark)) Instantiate(Templates::Need(marker), tile->pos)->SetParent(tile->object());
    }
}

/// The same links in the same order as on a generated board, without the colliders, which are not awake yet.
void LevelBoard::LinkTiles() const {
    for (const Ref<Tile> tile : grid_.allTiles) {
        TileList adjacent;
        for (const Ref<Tile> other : grid_.allTiles) {
            if (other == tile || std::abs(other->row - tile->row) > 1) continue;
            // At a spacing of 2 the limit is 2.4: a neighbour at 2 is linked, a square's diagonal
            // at about 2.83 is not.
            if (DistanceBetween(other->pos, tile->pos) < layout_.spacing * kLinkDistance) adjacent.push_back(other);
        }
        tile->SetNeighbours(std::move(adjacent));
    }
}

void LevelBoard::BuildWalls(const DataNode& lines, CoverType cover) const {
    for (const DataNode& line : lines.Items()) {
        std::istringstream words(line.Text());
        int column = 0;
        int row = 0;
        // With '3 4' the stream reaches its end while the row is being read, so a line that stops
        // there fails too.
        if (!(words >> column >> row) || words.eof()) line.Fail("expected a column, a row and sides, as in '3 4 E NE'");
        const Ref<Tile> tile = grid_.FindTile(column, row);
        if (!tile) line.Fail("there is no tile there");
        for (std::string side; words >> side;) {
            if (tile->AddWall(AngleOfSide(side, grid_.type, line), ObstacleTemplate("Wall", cover))) continue;
            line.Fail(fmt::format("side {} has a wall already, or no tile behind it", side));
        }
    }
}

Ref<Obstacle> LevelBoard::ObstacleTemplate(std::string_view kind, CoverType cover) const {
    // Anything but BlockFull is named as half, so the caller must keep None out, as Furnish does.
    const std::string_view height = cover == CoverType::BlockFull ? "Full" : "Half";
    return Templates::Need<Obstacle>(fmt::format("ScenePrefab/{}{}{}", EnumName(grid_.type), kind, height));
}

Ref<Object> LevelBoard::Stand(Ref<Tile> tile, Asset<Model> model, bool isStatic, Pose offset) const {
    const Ref<Object> footing = Object::Create("Prop");
    // Set while the footing has no parent yet, so the tile's position is taken as a world
    // position.
    footing->SetLocalPose({tile->pos + offset.position, offset.rotation});
    footing->SetParent(tile->object());
    // A child of its own, so that it can be moved from a rest pose of zero.
    const Ref<Object> prop = Object::Create("Model", footing);
    AddProp(prop, *biome_, model, isStatic);
    return prop;
}

Ref<ClipAnimation> LevelBoard::BuildDoor(char mark) const {
    std::vector<Ref<Object>> leaves;
    for (const Ref<Tile> tile : Marked(mark)) {
        const Pose across{.rotation = DoorRotation(*tile)};
        // The obstacle that blocks the way is separate from the visible frame and leaf, and the
        // tile keeps hold of it in shutDoor.
        tile->shutDoor = Instantiate(ObstacleTemplate("Cover", CoverType::BlockFull), tile->pos);
        Stand(tile, biome_->doorFrame, true, across);
        // The leaf is the part that moves, so unlike the frame it is not static and goes to the
        // motion.
        leaves.push_back(Stand(tile, biome_->door, false, across));
    }
    return Animate("ScenePrefab/DoorMotion", leaves);
}

Ref<ClipAnimation> LevelBoard::BuildLevers() const {
    std::vector<Ref<Object>> handles;
    for (const Ref<Tile> tile : Marked(sign::kLever)) {
        Stand(tile, biome_->leverBase, true, {kLeverOffset});
        handles.push_back(Stand(tile, biome_->leverHandle, false, {kLeverOffset}));
    }
    return Animate("ScenePrefab/LeverMotion", handles);
}

TileList LevelBoard::Marked(char mark) const {
    TileList marked;
    for (int i = 0; i < Count(map_.cells); ++i) {
        if (map_.cells[i].Has(mark)) marked.push_back(tiles_.at(i));
    }
    return marked;
}

std::string LevelBoard::FreeMarks() const {
    std::string marks;
    // A mark that stands on three cells appears three times in the result.
    for (const MapCell& cell : map_.cells)
        std::ranges::copy_if(cell.marks, std::back_inserter(marks), LevelMap::IsFreeMark);
    return marks;
}

Rect LevelBoard::Area() const {
    const Vec3 corner = layout_.Position(0, 0) - Vec3{1, 0, 1} * (layout_.spacing / 2);
    // The size follows from one corner, which relies on a board centred on the origin: a first
    // cell at (-4, -3) and a spacing of 2 give a corner at (-5, -4) and a size of 10 by 8.
    return {corner.x, corner.z, -2 * corner.x, -2 * corner.z};
}

} // namespace sixfold
