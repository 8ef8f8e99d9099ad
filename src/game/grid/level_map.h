#pragma once

#include <string_view>

#include "engine/data/data_node.h"
#include "game/grid/biome.h"
#include "game/grid/grid_types.h"

namespace sixfold {

/// The signs of a map that mean the same in every level.
namespace sign {
inline constexpr char kDeployment = 'P';
inline constexpr char kExit = 'E';
inline constexpr char kLever = 'L';
inline constexpr char kDoor = 'D';
inline constexpr char kPatrolEntry = 'R';
inline constexpr char kPatrolGate = 'G';
} // namespace sign

struct MapCell {
    bool Has(char mark) const { return marks.find(mark) != std::string::npos; }
    bool IsWalkable() const;

    int column = 0;
    int row = 0;
    Terrain terrain = Terrain::Ground;
    CoverType cover = CoverType::None;
    /// Signs, and the level's own letters and digits for units and pick-ups.
    std::string marks;
};

/// A board drawn as text: a line is a row, and a word is a cell.
struct LevelMap {
    /// Fails on `text` for a character that means nothing.
    static LevelMap Parse(const DataNode& text);
    /// Whether a level may give this character a meaning of its own.
    static bool IsFreeMark(char mark);

    std::vector<MapCell> cells; ///< In reading order.
    std::vector<int> rowLengths;
};

/// The angle of a tile's side from its compass name, with the map's top as north. Fails on `where` for a name that
/// this kind of tile does not have.
float AngleOfSide(std::string_view name, TileType type, const DataNode& where);

} // namespace sixfold
