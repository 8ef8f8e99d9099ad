#pragma once

#include "engine/core/lists.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"
#include "support/battle_fixture.h"

namespace sixfold {

/// A battle among units with round numbers, so that no test depends on the balance of the roster: 100 life, sure hits
/// of exactly 10, no criticals, no evasion, middling courage and no abilities.
class UnitTest : public BattleTest {
protected:
    UnitTest();

    /// On the map `P` is a hero, `a` and `b` are enemies and `f` is an ally. `hero` and `enemy` are the first of each.
    void Fight(const std::string& map, const std::string& levelKeys = "");

    /// An ability of the given fields, added to the database.
    static AbilityPtr Ability(const std::string& fields);
    /// The same, as the unit's only ability.
    static AbilityPtr Teach(Ref<UnitQN> unit, const std::string& fields);
    /// The hero uses its first ability as a player would, by pressing the tile.
    void Cast(Ref<Tile> tile);
    /// One turn for each side, without anyone acting.
    static void PassCycles(int cycles);

    bool Shown(const std::string& text) const { return Contains(texts, text); }
    bool Logged(const std::string& line) const { return Contains(log, line); }

    Ref<UnitQN> hero;
    Ref<UnitQN> enemy;
    std::vector<std::string> texts;
    std::vector<std::string> log;
    std::vector<std::string> messages;
    int actionsCompleted = 0;
    int deaths = 0;
};

} // namespace sixfold
