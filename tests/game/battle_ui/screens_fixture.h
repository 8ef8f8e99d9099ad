/*
 * Starts a battle with its screens switched on, then works them through direct hero selection and
 * posted key events. The constructor only sets a flag, so a test first calls one of the two start
 * methods, and only then are the hub, the selection and the messages of use. Selecting and
 * pressing also step the game on, so a test can check their effect at once.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/lists.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "support/battle_fixture.h"

namespace sixfold {

/// A battle with all its screens: two heroes in the west, a goblin beside the first and a sniper far away.
class BattleScreensTest : public BattleTest {
protected:
    BattleScreensTest() { withScreens = true; }

    void Start() {
        StartBattle(R"(
            board:
              type: Square
              map: |
                P a . . . . . . . . . .
                . . . . . . . . . . . .
                P . . . . . . . . . . b
            units: {a: Goblin Raider, b: Goblin Sniper}
            stance: Passive)");
        Select(Hero(0));
    }

    void StartWithActionPoints() {
        // Set before Start(), so that the mode is in place when the level is built and the first
        // hero selected.
        Prefs().SetInt("BattleMode", 1);
        Start();
    }

    static UIWidgets& Hub() { return *UIWidgets::instance; }

    void Select(Ref<UnitQN> hero) {
        Hub().SelectThisHero(hero);
        Step(3);
    }

    void Press(Key key) {
        Input::Post(KeyEvent{key, true});
        Input::Post(KeyEvent{key, false});
        Step(3);
    }

    static std::string LastMessage() { return Hub().msgList.empty() ? "" : Hub().msgList.back()->Get<Label>()->text; }
};

} // namespace sixfold
