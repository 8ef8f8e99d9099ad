// How fast a battle of six against ten runs without drawing, and how long the computer thinks.
#include "engine/data/content_index.h"
#include "engine/prefs/prefs.h"
#include "game/battle/ai_manager.h"
#include "game/battle/unit_control.h"
#include "game/frontend/option_keys.h"
#include "playtest/battle_bot.h"
#include "playtest/bench.h"
#include "playtest/fit_party.h"

namespace sixfold {
namespace {

// Times two things on a built-in level: one round of enemy decisions at the opening of a battle,
// and whole battles played by the bot. The level text has to be added to the content before the
// first load, and the decisions are timed before the battles because each battle starts the game
// afresh.
constexpr const char* kLevelName = "Six Against Ten Bench";
// The name after `level` has to match kLevelName, which the scene is loaded by. The letters a to e
// mark ten enemies: three a, three b, two c, one d, one e.
constexpr const char* kLevel = R"(
level Six Against Ten Bench:
  biome: ruins
  partyLevel: 3
  rules: {nextScene: Main Menu, mainMenu: Main Menu}
  board:
    map: |
      . . . . T . . . . . . T . . . . . .
       . . . . . . h . . . . . . b . . . .
      . . . h . . . . . T . h . . . . . .
       . . . . . . . . . . . . a . . d . .
      . . P . . T . . h . . . . . T . . .
       . P P h . . . . . . c . . . . . . .
      . . . . . . . h . . . . h e . . . .
       . P P . . . . . . T . a . . . . . .
      . . P . h . . . . . . . . . b . . .
       . . . . . . T . h . . c . . . T . .
      . . . T . . . . . . . . h . a . . .
       . . . . . h . . . T . . . b . . . .
      . . . . . . . . . . . . . . . . . .
  units: {a: Goblin Raider, b: Goblin Sniper, c: Goblin Spearman, d: Goblin Shaman, e: Orc Brute}
)";
// Keep equal to `partyLevel` in the level text; the party is written from this number.
constexpr int kPartyLevel = 3;
constexpr int kBattles = 5;
constexpr int kDecisions = 21;

void EnterLevel(Player& player) {
    Prefs().SetInt(options::kBattleModeKey, 1);
    WriteFitParty(kPartyLevel);
    player.LoadScene(kLevelName);
}

// One pass covers the whole enemy side, so aiTurnMs is the time for ten units, not for one.
void DecideForAllEnemies() {
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnitsOfFaction(kEnemyFactionID)) {
        AIManager::AssessUnit(unit);
        AIManager::ChooseAbility(unit);
        AIManager::ChooseDestination(unit);
    }
}

void MeasureBattle(Player& player, Report& report) {
    player.Content().AddText(kLevel);
    EnterLevel(player);
    BeginBattle(player);
    report.Set("aiTurnMs", MedianMilliseconds(kDecisions, &DecideForAllEnemies));

    std::vector<double> battles;
    for (int i = 0; i < kBattles; ++i) {
        // Outside the timed part, so battleSimMs counts loading the level and playing it, but not
        // the restart.
        player.StartAfresh(player.Options().seed + 1);
        battles.push_back(Milliseconds([&] {
            EnterLevel(player);
            PlayBattle(player);
        }));
    }
    report.Set("battleSimMs", Median(battles));
}

const Benchmark battle("battle", &MeasureBattle);

} // namespace
} // namespace sixfold
