/*
 * Turns a map written on one line into a level that can be loaded, and turns tiles back into short
 * strings that a test can compare at a glance. The constructor adds the shared templates and
 * preset first, since the levels from AddLevel refer to them by name.
 */
#include "game/grid/board_test.h"

#include <fmt/format.h>

#include "engine/core/reflection.h"

namespace sixfold {
namespace {

constexpr const char* kContent = R"(
template Units/Pawn:
  NavAgent: {}
  NavObstacle: {}
  UnitQN: {unitName: Pawn, fullHP: 100, HP: 100, fullAP: 10, movementRange: 3, attackMode: Range, attackRangeMax: 3,
           rangeDamageMin: 10, rangeDamageMax: 10, pointReward: 100}
template Units/Rook: {base: Units/Pawn, UnitQN: {unitName: Rook}}
preset Board Test: {use: Test Level Without Screens, rules: {loadMode: UseCurrentData, enableUnitPlacement: false}}
)";

constexpr std::pair<char, const char*> kFactionOfMark[] = {{'a', "hero"}, {'e', "enemy"}, {'f', "ally"}, {'g', "2"}};

} // namespace

BoardTest::BoardTest() { AddContent(kContent); }

std::string BoardTest::AddLevel(TileType type, std::string rows, const std::string& keys,
                                const std::string& boardKeys) {
    std::string units;
    for (const auto& [mark, faction] : kFactionOfMark) {
        if (rows.find(mark) != std::string::npos)
            units += fmt::format("{}: {{unit: Pawn, faction: {}}}, ", mark, faction);
    }
    // Puts a backslash and an n for each slash, not a real line break; the break arises when the
    // quoted map is parsed. "a ./. e" becomes two rows.
    for (std::size_t at = 0; (at = rows.find('/')) != std::string::npos;) rows.replace(at, 1, "\\n");

    std::string name = fmt::format("Board {}", ++levelsAdded_);
    AddContent(fmt::format("preset {}: {{units: {{{}}}}}\n", name, units) +
               fmt::format("level {0}: {{use: [Board Test, {0}], board: {{type: {1}, map: \"{2}\", {3}}}, {4}}}\n",
                           name, EnumName(type), rows, boardKeys, keys));
    return name;
}

void BoardTest::PlayLevel(TileType type, const std::string& rows, const std::string& keys,
                          const std::string& boardKeys) {
    LoadScene(AddLevel(type, rows, keys, boardKeys));
    RunUntilPlayerTurn();
    RunUntilIdle();
}

std::string BoardTest::Places(const TileList& tiles) {
    std::string places;
    for (const Ref<Tile> tile : tiles)
        places += fmt::format("{}{},{}", places.empty() ? "" : " ", tile->column, tile->row);
    return places;
}

std::string BoardTest::Highlights() {
    std::string picture;
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        // Relies on the tiles coming row by row, each row starting at column 0.
        if (tile->column == 0 && !picture.empty()) picture += '/';
        // The state's number picks the character, 0 giving '.' and 5 giving 'w', so the string
        // must follow the order of TileState and grow with it.
        picture += ".SWHRw"[static_cast<int>(tile->state)];
    }
    return picture;
}

} // namespace sixfold
