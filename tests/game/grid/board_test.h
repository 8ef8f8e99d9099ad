#pragma once

#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "support/battle_fixture.h"

namespace sixfold {

/// Battles on small maps, without an interface. On a map `a` is a hero, `e` an enemy, `f` an ally and `g` a unit of a
/// second enemy faction; each is a Pawn, which walks 3 and shoots 3.
class BoardTest : public BattleTest {
protected:
    BoardTest();

    /// Adds a level and gives its name. `rows` are separated by '/'; `keys` are further keys of the level, and
    /// `boardKeys` of its board.
    std::string AddLevel(TileType type, std::string rows, const std::string& keys = "",
                         const std::string& boardKeys = "");
    /// Plays such a level up to the player's first turn.
    void PlayLevel(TileType type, const std::string& rows, const std::string& keys = "",
                   const std::string& boardKeys = "");

    /// "column,row" of each, in the list's order.
    static std::string Places(const TileList& tiles);
    /// The board with '/' between rows and a character for each tile's state: . S W H R w.
    static std::string Highlights();

private:
    int levelsAdded_ = 0;
};

} // namespace sixfold
