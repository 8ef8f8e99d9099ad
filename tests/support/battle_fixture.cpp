/*
 * Turns a level written in a test into a running battle and drives it through the game's own
 * calls. The level's text becomes a preset, the party is written to suit its map, and the scene
 * opens in deployment; only then can the fight begin and turns be ended. The waits watch the
 * game's global battle state. One that fails ends only the helper it stands in, so the caller
 * still goes on.
 */
#include "support/battle_fixture.h"

#include "engine/data/content_index.h"
#include "engine/widgets/button.h"
#include "game/battle/equipment_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/party/heroes.h"
#include "game/units/unit_qn.h"
#include "playtest/battle_bot.h"
#include "playtest/fit_party.h"

#include <fmt/format.h>

#include <sstream>

namespace sixfold {
namespace {

// In game seconds: at 30 frames a second, 9000 frames pass before the wait for the player gives
// up.
constexpr float kLongestTurn = 300;
constexpr float kSettlingTime = 0.5F;

template <class T> Ref<T> Required(Ref<T> found, const std::string& what) {
    if (!found) throw std::logic_error("there is no " + what);
    return found;
}

} // namespace

BattleTest::BattleTest() : party(QuickTeamClasses()) {
    AddContent(R"(
preset Test Level: {biome: forest, rules: {nextScene: Main Menu, mainMenu: Main Menu}}
preset Test Level Without Screens: {use: Test Level, scene: Battle Core}

mixin Test Unit: {like: [Person, Enemy, Swordsman], figure: Goblin Raider, fullHP: 100, meleeDamage: [1, 1], attMelee: 2,
  defend: 0, armour: Light, criticalMelee: 0, criticalRange: 0, courage: 0.5, isFearless: true, counterPerTurn: 0}
unit Sparring Partner: {like: Test Unit}
unit Sparring Archer: {like: [Test Unit, Archer], rangeDamage: [2, 2], meleeDamage: [1, 1], attRange: 2}
unit Post: {like: Test Unit, movementRange: 0, APCostMove: 1000, attackPerTurn: 0, APCostAttack: 1000})");
}

// Each line is indented by two spaces to sit under the preset's name, so lines keep their
// indentation relative to each other. The counter gives each call a fresh name, such as "Test
// Level 1", which the preset and the level share.
std::string BattleTest::LoadLevel(std::string_view level) {
    std::string name = fmt::format("Test Level {}", ++levelsAdded_);
    std::string keys;
    std::istringstream lines{std::string(level)};
    for (std::string line; std::getline(lines, line);) keys += "  " + line + "\n";
    AddContent(fmt::format("preset {0}:\n{1}\nlevel {0}: {{use: [{2}, {0}]}}", name, keys,
                           withScreens ? "Test Level" : "Test Level Without Screens"));

    // Read back from the parsed content, so the map is found however the test wrote it. "P . h .
    // a" has one P, so a party of three is cut to its first hero. The minimum keeps spare P tiles
    // from adding heroes without a class, and without a map the whole party goes.
    const DataNode& map = ContentIndex::Current().Raw("preset", name)["board"]["map"];
    std::vector<std::string> heroes = party;
    if (!map.IsNull()) heroes.resize(std::min<std::size_t>(heroes.size(), std::ranges::count(map.Text(), 'P')));
    WriteFitParty(partyLevel, heroes);
    LoadScene(name);
    return name;
}

// A resumed battle skips deployment. The briefing exists only with the screens, and its start
// button's handler is run directly, without a mouse.
void BattleTest::BeginFight() {
    if (!GameControlQN::IsResumingBattle()) {
        const TileList freeTiles = GridManager::GetAllPlaceableTiles();
        for (const Ref<Tile> tile : freeTiles) UnitControl::PlaceUnitAt(tile);
        GameControlQN::UnitPlacementCompleted();
    }
    if (const Ref<UIWidgets> hub = UIWidgets::instance) {
        ASSERT_TRUE(RunUntil([&] { return hub->StartMenuShown; }));
        Run(1);
        hub->startButton->Get<Button>()->onClick.Run(hub->startButton);
    }
    ASSERT_TRUE(RunUntil([] { return GameControlQN::instance->equipMgr->partyReady; }));
    RunUntilPlayerTurn();
}

void BattleTest::StartBattle(std::string_view level) {
    LoadLevel(level);
    BeginFight();
}

void BattleTest::RunUntilIdle() {
    // One action may set off another a moment after it ends. Each pass first runs 15 frames, so a
    // follow-up can start before the board is judged idle.
    for (int pass = 0; pass < 2; ++pass) {
        Run(kSettlingTime);
        ASSERT_TRUE(RunUntil([] { return IsBoardIdle() || GameControlQN::battleEnded; })) << "an action never ends";
    }
}

void BattleTest::RunUntilPlayerTurn() {
    ASSERT_TRUE(RunUntil([] { return IsPlayersMove() || GameControlQN::battleEnded; }, kLongestTurn))
        << "the player's turn never comes";
}

void BattleTest::EndTurn() {
    if (UnitControl::selectedUnit) UnitControl::MoveUnit(UnitControl::selectedUnit);
    GameControlQN::OnEndTurn();
    RunUntilPlayerTurn();
}

void BattleTest::Kill(Ref<UnitQN> unit) { unit->ApplyDamage(unit->HP); }

Ref<Tile> BattleTest::At(int column, int row) {
    return Required(GridManager::TileAt(column, row), fmt::format("tile {},{}", column, row));
}

// Throws for a missing tile as well as for an empty one, each with its own message.
Ref<UnitQN> BattleTest::UnitAt(int column, int row) {
    return Required(At(column, row)->unit, fmt::format("unit on {},{}", column, row));
}

Ref<UnitQN> BattleTest::Hero(int position) { return Required(FindHero(position), fmt::format("hero {}", position)); }

} // namespace sixfold
