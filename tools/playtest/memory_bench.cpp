// Whether memory stays put while a player goes from camp to battle and back, again and again.
#include "engine/core/scenes.h"
#include "game/campaign/scene_flow.h"
#include "game/grid/level_loader.h"
#include "playtest/battle_bot.h"
#include "playtest/bench.h"
#include "playtest/fit_party.h"

#include <unistd.h>

#include <fstream>

namespace sixfold {
namespace {

constexpr int kSceneChanges = 100;
/// The first rounds fill the caches that every later one finds full.
constexpr int kWarmUp = 10;
constexpr const char* kCamp = "QV-CampSite";
constexpr const char* kBattle = "QV-C1A";

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// As the game's own screens go: through the loading scene, drawn all the way.
void GoTo(Player& player, const std::string& scene) {
    ChangeScene({.target = scene});
    const bool arrived = player.WaitUntil([&] {
        player.Game().Draw();
        return Scenes::ActiveName() == scene;
    });
    if (!arrived) throw PlayFailure("did not get to " + scene);
    player.Game().Draw();
}

void MeasureSceneChanges(Player& player, Report& report) {
    WriteFitParty(PartyLevelOf(kBattle));
    player.LoadScene(kCamp);
    double afterWarmUp = 0;
    for (int change = 1; change <= kSceneChanges; ++change) {
        GoTo(player, change % 2 ? kBattle : kCamp);
        if (change % 2) BeginBattle(player);
        if (change == kWarmUp) afterWarmUp = ResidentMiB();
    }
    const double atEnd = ResidentMiB();
    report.Set("sceneChanges", kSceneChanges);
    report.Set("residentAfterWarmUpMiB", afterWarmUp);
    report.Set("residentAtEndMiB", atEnd);
    report.Set("sceneGrowthMiB", atEnd - afterWarmUp);
}

const Benchmark sceneChanges("sceneChanges", &MeasureSceneChanges);

} // namespace
} // namespace sixfold
