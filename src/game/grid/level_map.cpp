/*
 * Turns the text of a map into cells with terrain, cover and marks, and compass names into angles.
 * `Parse` splits the text into lines and words and hands each word to `ParseCell`, which rejects
 * combinations that make no sense. `IsFooting` tells whether a cell's ground can bear something,
 * and `MapCell::IsWalkable` further rules out doors and gates.
 */
#include "game/grid/level_map.h"

#include <fmt/format.h>
#include <sstream>

#include "engine/core/lists.h"

namespace sixfold {
namespace {

constexpr std::pair<char, Terrain> kTerrainSigns[] = {
    {'.', Terrain::Ground}, {',', Terrain::Road},    {'~', Terrain::Water},   {'=', Terrain::Bridge},
    {'O', Terrain::Pit},    {'#', Terrain::Blocked}, {'_', Terrain::Outside},
};
constexpr char kHalfCover = 'h';
constexpr char kFullCover = 'T';
constexpr char kSigns[] = {sign::kDeployment, sign::kExit,        sign::kLever,
                           sign::kDoor,       sign::kPatrolEntry, sign::kPatrolGate};

struct Side {
    TileType type;
    std::string_view name;
    float angle;
};

// Angles start at south and grow by way of east: 90 degrees a side for squares, 60 for hexes,
// which have no "N" or "S".
constexpr Side kSides[] = {
    {TileType::Square, "S", 0}, {TileType::Square, "E", 90}, {TileType::Square, "N", 180}, {TileType::Square, "W", 270},
    {TileType::Hex, "SE", 30},  {TileType::Hex, "E", 90},    {TileType::Hex, "NE", 150},   {TileType::Hex, "NW", 210},
    {TileType::Hex, "W", 270},  {TileType::Hex, "SW", 330},
};

bool IsFooting(const MapCell& cell) {
    const bool isLevel =
        cell.terrain == Terrain::Ground || cell.terrain == Terrain::Road || cell.terrain == Terrain::Bridge;
    return isLevel && cell.cover == CoverType::None;
}

// The order of signs in a word is free, as the checks wait until all are read. "a" is mark a on
// plain ground and "=E" an exit on a bridge; "~P" fails because water gives no footing, and "DL"
// because a door shares its cell with nothing.
MapCell ParseCell(const std::string& word, int column, int row, const DataNode& text) {
    const auto fail = [&](std::string_view what) {
        text.Fail(fmt::format("'{}' in column {} of row {}: {}", word, column, row, what));
    };
    MapCell cell{column, row};
    for (const char character : word) {
        const auto terrain = std::ranges::find(kTerrainSigns, character, &std::pair<char, Terrain>::first);
        if (terrain != std::end(kTerrainSigns)) cell.terrain = terrain->second;
        else if (character == kHalfCover) cell.cover = CoverType::BlockHalf;
        else if (character == kFullCover) cell.cover = CoverType::BlockFull;
        else if (Contains(kSigns, character) || LevelMap::IsFreeMark(character)) cell.marks += character;
        else fail("no such sign");
    }
    if (!cell.marks.empty() && !IsFooting(cell)) fail("nothing can stand there");
    if (cell.marks.size() > 1 && !cell.IsWalkable()) fail("a door needs its cell to itself");
    return cell;
}

} // namespace

bool MapCell::IsWalkable() const { return IsFooting(*this) && !Has(sign::kDoor) && !Has(sign::kPatrolGate); }

bool LevelMap::IsFreeMark(char mark) {
    // `h` is left out of the letters because it already means half cover.
    return (mark >= 'a' && mark <= 'z' && mark != kHalfCover) || (mark >= '0' && mark <= '9');
}

LevelMap LevelMap::Parse(const DataNode& text) {
    LevelMap map;
    std::istringstream lines(text.Text());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        int column = 0;
        for (std::string word; words >> word; ++column) {
            // The number of finished rows is the index of the current one, so rows and columns
            // count from 0.
            map.cells.push_back(ParseCell(word, column, Count(map.rowLengths), text));
        }
        // Blank lines add no row. "P . .", an empty line and "~ #" give row lengths 3 and 2, with
        // `~` in row 1.
        if (column > 0) map.rowLengths.push_back(column);
    }
    if (map.cells.empty()) text.Fail("the map is empty");
    return map;
}

float AngleOfSide(std::string_view name, TileType type, const DataNode& where) {
    for (const Side& side : kSides) {
        // The type has to match too, since "E" and "W" occur for both kinds of tile.
        if (side.type == type && side.name == name) return side.angle;
    }
    where.Fail(fmt::format("these tiles have no side '{}'", name));
}

} // namespace sixfold
