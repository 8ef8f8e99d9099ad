// The command `monkey`: random input, to find faults, stalls and screens without a way out.
#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/scenes.h"
#include "engine/core/screen.h"
#include "game/battle/game_control_qn.h"
#include "game/campaign/scene_flow.h"
#include "game/grid/level_loader.h"
#include "playtest/battle_bot.h"
#include "playtest/command.h"
#include "playtest/content_commands.h"
#include "playtest/controls.h"
#include "playtest/fit_party.h"

#include <set>

namespace sixfold {
namespace {

/// No action or computer turn takes this many seconds of game time.
constexpr double kLongestBusyTime = 180;
// Counted in inputs, whereas the limit below counts rounds of the search, each at least three
// frames long.
constexpr int kInputsBetweenWaysBack = 5000;
constexpr int kMostStepsBack = 3000;

/// What a lost player would try first.
constexpr std::string_view kWaysBack[] = {"Main Menu", "MainMenu",        "Pause Menu", "Back to Camp", "Menu Button",
                                          "Leave",     "Retreat to Camp", "Retreat",    "Back",         "Skip"};
// A plain word, markup, bytes beyond ASCII, a lone space, a path and format signs: input that
// careless text handling stumbles over.
constexpr std::string_view kTypedTexts[] = {"Mara", "[FF0000]x[-]", "\xC3\x85sa \xE5\x85\xAD", " ", "../x", "%s{}"};

// Draws all its choices from a source of its own, seeded with the run's seed, so the same seed
// gives the same series of rolls.
class Monkey {
public:
    Monkey(Player& player, std::string scene)
        : player_(player), scene_(std::move(scene)), dice_(player.Options().seed) {}

    int Inputs() const { return inputs_; }
    int ScenesVisited() const { return Count(visited_); }

    // Stops at the first fault. The way back is tested at every full interval and after the last
    // input: 12000 inputs test it after 5000, 10000 and 12000. With a scene given, play then
    // begins there anew; otherwise it goes on from the main menu.
    void Play(int inputs) {
        Begin();
        while (inputs_ < inputs && player_.Faults() == 0) {
            DoSomething();
            ++inputs_;
            if (inputs_ % kInputsBetweenWaysBack != 0 && inputs_ != inputs) continue;
            FindWayToMainMenu();
            if (!scene_.empty()) Begin();
        }
    }

private:
    void Begin() {
        player_.Restart();
        // A battle gets a party of the level it is meant for, and other scenes one of level 1.
        // Without a scene no party is written, and the game starts as it does for a player.
        if (!scene_.empty()) WriteFitParty(Contains(BattleScenes(), scene_) ? PartyLevelOf(scene_) : 1);
        player_.LoadScene(scene_.empty() ? kFirstScene : scene_);
    }

    // The upper end of the range is exclusive, as the result serves as an index. The list must not
    // be empty.
    template <class List> auto Pick(const List& list) { return std::begin(list)[dice_.Range(0, Count(list))]; }
    // Casts an index to the enumeration, so the enumerators have to count up from 0 without gaps.
    template <class Enum> Enum PickEnumerator() { return static_cast<Enum>(dice_.Range(0, Count(EnumNames<Enum>()))); }
    Vec2 AnyPoint() { return Screen::Size() * Vec2{dice_.Value(), dice_.Value()}; }

    // Falls back to any point when no enabled control is within reach, so callers always get a
    // place to act on.
    Vec2 AnyControl() {
        std::vector<VisibleControl> controls = VisibleControls();
        std::erase_if(controls, [](const VisibleControl& control) { return !control.enabled || !control.point; });
        if (controls.empty()) return AnyPoint();
        const VisibleControl control = Pick(controls);
        player_.Note("at " + (control.object ? control.object->Path() : control.Name()));
        return *control.point;
    }

    void ClickTwice(Vec2 point) {
        player_.Click(point);
        player_.Click(point);
    }

    void TiltStick() {
        const auto axis = PickEnumerator<PadAxis>();
        player_.Send(PadAxisEvent{axis, dice_.Range(-1.0F, 1.0F)});
        player_.Step(dice_.Range(0, 10));
        // Lets the stick go, so that its tilt does not last into the inputs that follow.
        player_.Send(PadAxisEvent{axis, 0});
    }

    // The limits add up, so each input's share is the distance to the limit before it: a drag
    // between any points takes the rolls 68 to 71, which is 4 in 100.
    void DoSomething() {
        const int roll = dice_.Range(0, 100);
        if (roll < 35) player_.Click(AnyControl());
        else if (roll < 42) ClickTwice(AnyControl());
        else if (roll < 46) player_.Tap(AnyControl());
        else if (roll < 64) ClickTwice(AnyPoint());
        else if (roll < 68) player_.Click(AnyPoint(), MouseButton::Right);
        else if (roll < 72) player_.Drag(AnyPoint(), AnyPoint(), 3);
        else if (roll < 76) player_.Drag(AnyControl(), AnyControl(), 3);
        else if (roll < 86) player_.Press(PickEnumerator<Key>());
        else if (roll < 88) player_.Press(Key::Escape);
        else if (roll < 95) player_.Press(PickEnumerator<PadButton>());
        else if (roll < 97) TiltStick();
        else if (roll < 99) player_.Send(WheelEvent{dice_.Range(-3.0F, 3.0F)});
        else player_.Type(std::string(Pick(kTypedTexts)));
        // Mostly hasty, so that inputs land in the middle of fades and actions.
        player_.Step(dice_.Range(0, dice_.Range(0, 8) == 0 ? 40 : 4));
        LookAround();
    }

    void LookAround() {
        visited_.insert(Scenes::ActiveName());
        // Random clicks may well hit a quit button. The game is started again, so that the run can
        // use up its inputs.
        if (Engine::IsQuitRequested()) {
            player_.Restart();
            player_.LoadScene(kFirstScene);
        }
        const bool isFighting = GameControlQN::instance && Contains(BattleScenes(), Scenes::ActiveName()) &&
                                GameControlQN::GetGameState() == GameState::InBattle;
        // The moment moves along whenever the player could act or no battle is on. It also follows
        // a clock that has gone back, as after a restart: left at 500 with the clock at 0, it
        // would hide a stall until 680.
        if (!isFighting || (IsPlayersMove() && IsBoardIdle()) || Clock::Time() < busySince_) busySince_ = Clock::Time();
        if (Clock::Time() - busySince_ > kLongestBusyTime) throw PlayFailure("the battle has stalled");
    }

    // Tries one randomly picked label per round. When that one is not on offer, one round in four
    // makes a random input instead, which can get past a screen that has none of them. These
    // inputs are not counted.
    void FindWayToMainMenu() {
        for (int step = 0; Scenes::ActiveName() != kMainMenuScene; ++step) {
            if (step == kMostStepsBack) throw PlayFailure("found no way back to the main menu");
            const auto wayBack = FindUsableControl(Pick(kWaysBack));
            if (wayBack) player_.Click(*wayBack->point);
            else if (dice_.Range(0, 4) == 0) DoSomething();
            player_.Step(3);
        }
    }

    Player& player_;
    std::string scene_;
    RandomSource dice_;
    std::set<std::string> visited_;
    int inputs_ = 0;
    double busySince_ = 0;
};

void RunMonkey(Player& player, const Command::Arguments& arguments, Report& report) {
    Monkey monkey(player, arguments.at("--scene"));
    const auto tally = [&] {
        report.Set("inputs", monkey.Inputs());
        report.Set("scenesVisited", monkey.ScenesVisited());
    };
    // The counts go into the report on failure too, as they tell how far the run got.
    try {
        monkey.Play(ParseInt(arguments.at("--inputs")));
    } catch (const std::exception&) {
        tally();
        throw;
    }
    tally();
}

const Command monkey({"monkey",
                      "Click, drag and press at random",
                      {{"--inputs", "How many", "1000"}, {"--scene", "Start here, with a new slot and party"}},
                      &RunMonkey});

} // namespace
} // namespace sixfold
