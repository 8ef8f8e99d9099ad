// How much of the machine the game takes while the player only looks, and how soon a start without a key reaches a
// menu that answers. These run the real-time loop by the wall clock, as a player's game does, and in a real window
// when there is a display to show one on.
#include "engine/core/scenes.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "game/campaign/scene_flow.h"
#include "game/grid/level_loader.h"
#include "playtest/battle_bot.h"
#include "playtest/bench.h"
#include "playtest/controls.h"
#include "playtest/fit_party.h"

#include <array>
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

/// From the program's start, with no key pressed, to the first picture of the main menu and to the first click on it
/// that takes. Like a player who knows the menu, the bench clicks where the button comes to rest, again and again from
/// the menu's first frame on, until a click sets off what the button does.
void MeasureMenuReady(Player& player, Report& report, Surface surface) {
    // Learned on a start of its own, without drawing; the timed start then reads the content afresh.
    player.LoadScene(kMainMenuScene);
    const Vec2 resting = *WaitForControl(player, kMenuButton).point;

    const WallClock::time_point start = WallClock::now();
    const auto millisecondsSinceStart = [&] {
        return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
    };
    player.ReadContentAfresh();
    player.StartAfresh(player.Options().seed, surface);
    Scenes::Load(kFirstScene);

    std::optional<double> firstFrame, lastPress;
    // A click takes three frames, one for each of its events: to the button, down and up.
    const std::array<InputEvent, 3> click{MouseMoveEvent{resting}, MouseButtonEvent{MouseButton::Left, true},
                                          MouseButtonEvent{MouseButton::Left, false}};
    std::size_t next = 0;
    bool answered = false;
    player.Game().RunWhile([&] {
        if (Scenes::ActiveName() != kMainMenuScene) return millisecondsSinceStart() < 1000 * Player::kPatience;
        if (!firstFrame) firstFrame = millisecondsSinceStart();
        // Only the button leaves the menu at once.
        answered = Scenes::IsChangePending();
        if (answered || Input::HasPendingEvents()) return !answered;
        if (next == 1) lastPress = millisecondsSinceStart();
        Input::Post(click.at(next));
        next = (next + 1) % click.size();
        return millisecondsSinceStart() < 1000 * Player::kPatience;
    });
    if (!answered || !lastPress)
        throw PlayFailure("the main menu did not answer a click on " + std::string(kMenuButton));
    report.Set("menuFirstFrameMs", *firstFrame);
    report.Set("menuReadyMs", *lastPress);
}

const Benchmark idle("idle", [](Player& player, Report& report) {
    const Surface surface = std::getenv("DISPLAY") ? Surface::Window : Surface::Offscreen;
    report.Set("idleInWindow", surface == Surface::Window);
    MeasureMenuReady(player, report, surface);
    player.StartAfresh(player.Options().seed);
    MeasureIdle(player, report);
    player.StartAfresh(player.Options().seed, Surface::Offscreen);
});

} // namespace
} // namespace sixfold
