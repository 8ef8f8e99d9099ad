#pragma once

#include "game/grid/board_layout.h"
#include "game/grid/level_map.h"

namespace sixfold {

class ClipAnimation;
class GridManager;
class Obstacle;

/// Builds the board of a level that is still asleep: tiles, links, cover, walls, doors and levers.
class LevelBoard {
public:
    /// `board` is that part of the level. A generated board is only prepared: it has no tiles until it wakes.
    LevelBoard(GridManager& grid, const DataNode& board, Asset<Biome> biome, int seed);

    /// In reading order.
    TileList Marked(char mark) const;
    /// The level's own letters and digits that the map uses.
    std::string FreeMarks() const;
    /// In world x and z.
    Rect Area() const;

    /// Each of these puts up its props and gives the player of their clips; null when the map has none.
    Ref<ClipAnimation> BuildDoor(char mark) const;
    Ref<ClipAnimation> BuildLevers() const;

private:
    void PrepareGeneration();
    void LayTiles();
    void LinkTiles() const;
    void Furnish(const MapCell& cell, Ref<Tile> tile) const;
    void BuildWalls(const DataNode& lines, CoverType cover) const;
    Ref<Obstacle> ObstacleTemplate(std::string_view kind, CoverType cover) const;
    /// An upright object on the tile that shows one of the biome's models.
    Ref<Object> Stand(Ref<Tile> tile, Asset<Model> model, bool isStatic, Pose offset = {}) const;

    GridManager& grid_;
    Asset<Biome> biome_;
    LevelMap map_;
    BoardLayout layout_;
    TileList tiles_; ///< One for each cell of the map; null outside the board.
};

} // namespace sixfold
