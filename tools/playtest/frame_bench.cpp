// How fast the largest battle loads, steps and draws.
#include "engine/data/content_index.h"
#include "engine/render/quality.h"
#include "game/grid/grid_manager.h"
#include "game/grid/level_loader.h"
#include "game/grid/tile.h"
#include "playtest/battle_bot.h"
#include "playtest/bench.h"
#include "playtest/content_commands.h"
#include "playtest/fit_party.h"

#include <sys/resource.h>

namespace sixfold {
namespace {

constexpr int kFrames = 90;
constexpr int kLoads = 3;
/// A figure costs about as much to draw as this many tiles with their scenery.
constexpr int kTilesPerUnit = 10;

std::string LargestBattle(Player& player) {
    std::pair<int, std::string> largest;
    WriteFitParty(1);
    for (const std::string& scene : BattleScenes()) {
        // The levels that benchmarks make for themselves end in "Bench".
        if (!player.Content().Has("level", scene) || scene.ends_with("Bench")) continue;
        player.LoadScene(scene);
        int size = 0;
        for (const Ref<Tile> tile : GridManager::GetAllTiles()) size += tile->unit ? kTilesPerUnit : 1;
        largest = std::max(largest, {size, scene});
    }
    return largest.second;
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void MeasureFrames(Player& player, Report& report) {
    const std::string scene = LargestBattle(player);
    report.Set("largestBattle", scene);
    player.StartAfresh(player.Options().seed);
    WriteFitParty(PartyLevelOf(scene));
    // A player has a window before any battle.
    player.Game().Draw();
    const auto load = [&] {
        player.LoadScene(scene);
        player.Game().Draw();
    };
    report.Set("firstBattleLoadMs", Milliseconds(load));
    report.Set("battleLoadMs", MedianMilliseconds(kLoads, load));

    BeginBattle(player);
    const auto frame = [&] {
        player.Step();
        player.Game().Draw();
    };
    report.Set("frameMs", MedianMilliseconds(kFrames, frame));
    report.Set("peakMiB", PeakMiB());
    Quality::SetLevel(0);
    report.Set("frameLowMs", MedianMilliseconds(kFrames, frame));
    report.Set("logicMs", MedianMilliseconds(kFrames, [&] { player.Step(); }));
}

const Benchmark frames("frames", &MeasureFrames);

} // namespace
} // namespace sixfold
