// How much of the machine the game takes while the player only looks, and how soon a start without a key reaches a
// menu that answers. These run the real-time loop by the wall clock, as a player's game does, and in a real window
// when there is a display to show one on.
#include "engine/core/scenes.h"
#include "engine/data/content_index.h"
#include "game/campaign/scene_flow.h"
#include "game/grid/level_loader.h"
#include "playtest/battle_bot.h"
#include "playtest/bench.h"
#include "playtest/controls.h"
#include "playtest/fit_party.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

namespace sixfold {
namespace {

using WallClock = std::chrono::steady_clock;

constexpr std::chrono::seconds kLooking{10};
constexpr std::chrono::milliseconds kAnswering{1500};
/// Long enough for every screen's fly-in to end before the looking begins.
constexpr float kSettling = 3;
constexpr const char* kBattle = "QV-C1A";
constexpr const char* kCamp = "QV-CampSite";
/// A button of the main menu, which takes clicks once the menu has come in.
constexpr const char* kMenuButton = "Practice";

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// Cores used on average, drawing threads included, while the game runs untouched.
double CoresWhileLooking(Player& player) {
    // A new window's first events count as the player's, which the game answers at its full rate for a while: the
    // looking begins once that is over.
    const WallClock::time_point answered = WallClock::now() + kAnswering;
    player.Game().RunWhile([&] { return WallClock::now() < answered; });
    const double busyBefore = ProcessorSeconds();
    const WallClock::time_point start = WallClock::now();
    player.Game().RunWhile([&] { return WallClock::now() - start < kLooking; });
    const std::chrono::duration<double> looked = WallClock::now() - start;
    return (ProcessorSeconds() - busyBefore) / looked.count();
}

void Settle(Player& player) {
    player.Wait(kSettling);
    player.Game().Draw();
}

void MeasureIdle(Player& player, Report& report) {
    player.LoadScene(kMainMenuScene);
    WaitForControl(player, kMenuButton);
    Settle(player);
    report.Set("idleMenu", CoresWhileLooking(player));

    WriteFitParty(1);
    player.LoadScene(kCamp);
    Settle(player);
    report.Set("idleCamp", CoresWhileLooking(player));

    WriteFitParty(PartyLevelOf(kBattle));
    player.LoadScene(kBattle);
    BeginBattle(player);
    Settle(player);
    report.Set("idleBattle", CoresWhileLooking(player));

    player.Press(Key::Escape);
    WaitForControl(player, "Resume");
    Settle(player);
    report.Set("idlePaused", CoresWhileLooking(player));
}

/// From the program's start, with no key pressed, to the first picture of the main menu and to a button that takes a
/// click.
void MeasureMenuReady(Player& player, Report& report) {
    const WallClock::time_point start = WallClock::now();
    const auto millisecondsSinceStart = [&] {
        return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
    };
    ContentIndex index;
    index.AddFolder(player.Options().contentDir);
    player.StartAfresh(player.Options().seed);
    Scenes::Load(kFirstScene);

    std::optional<double> firstFrame;
    bool ready = false;
    player.Game().RunWhile([&] {
        if (Scenes::ActiveName() != kMainMenuScene) return millisecondsSinceStart() < 1000 * Player::kPatience;
        if (!firstFrame) firstFrame = millisecondsSinceStart();
        // A click on the button now would reach it, whether or not the menu has come to rest.
        ready = FindUsableControl(kMenuButton).has_value();
        return !ready;
    });
    if (!ready) throw PlayFailure("the main menu did not come");
    report.Set("menuFirstFrameMs", *firstFrame);
    report.Set("menuReadyMs", millisecondsSinceStart());
}

const Benchmark idle("idle", [](Player& player, Report& report) {
    const Surface surface = std::getenv("DISPLAY") ? Surface::Window : Surface::Offscreen;
    report.Set("idleInWindow", surface == Surface::Window);
    player.StartAfresh(player.Options().seed, surface);
    MeasureMenuReady(player, report);
    player.StartAfresh(player.Options().seed);
    MeasureIdle(player, report);
    player.StartAfresh(player.Options().seed, Surface::Offscreen);
});

} // namespace
} // namespace sixfold
