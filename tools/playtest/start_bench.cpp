// How long a player waits from starting the game to the main menu, and for a battle to be saved.
#include "engine/core/scenes.h"
#include "engine/data/content_index.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/in_game_save_manager.h"
#include "game/campaign/scene_flow.h"
#include "game/grid/level_loader.h"
#include "playtest/battle_bot.h"
#include "playtest/bench.h"
#include "playtest/fit_party.h"

namespace sixfold {
namespace {

constexpr int kStarts = 5;
constexpr int kSaves = 21;
constexpr const char* kSavedBattle = "QV-C1A";

/// Everything a start does in the process: the content's index, the window's engine, the first scenes with their
/// splashes skipped by a key, and the menu's first frame drawn.
void StartToMenu(Player& player) {
    ContentIndex index;
    index.AddFolder(player.Options().contentDir);
    player.StartAfresh(player.Options().seed);
    player.LoadScene(kFirstScene);
    const bool reached = player.WaitUntil([&] {
        if (Scenes::ActiveName() == kMainMenuScene) return true;
        player.Press(Key::Space);
        return false;
    });
    if (!reached) throw PlayFailure("the main menu did not come");
    player.Game().Draw();
}

void MeasureStart(Player& player, Report& report) {
    report.Set("startMs", MedianMilliseconds(kStarts, [&] { StartToMenu(player); }));
}

void MeasureSave(Player& player, Report& report) {
    WriteFitParty(PartyLevelOf(kSavedBattle));
    player.LoadScene(kSavedBattle);
    BeginBattle(player);
    const Ref<InGameSaveManager> saves = UIWidgets::instance->saveMgr;
    if (!saves) throw PlayFailure(std::string(kSavedBattle) + " has no save manager");
    report.Set("saveMs", MedianMilliseconds(kSaves, [&] { saves->SaveBattleInProgress(); }));
}

const Benchmark start("start", &MeasureStart);
const Benchmark save("save", &MeasureSave);

} // namespace
} // namespace sixfold
