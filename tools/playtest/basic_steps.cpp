// The script steps that need nothing but the engine's core.
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/core/scenes.h"
#include "engine/data/content_index.h"
#include "engine/prefs/prefs.h"
#include "game/campaign/scene_flow.h"
#include "playtest/script.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace sixfold {
namespace {

// A name that fits no value fails the step and lists those that do.
template <class Enum> Enum Named(const std::string& name) {
    if (const auto value = ParseEnum<Enum>(name)) return *value;
    throw PlayFailure(fmt::format("expected one of {}", fmt::join(EnumNames<Enum>(), ", ")));
}

// The way a value is written decides its kind: "5" in quotes is text, 5 a whole number and 5.0 a
// float. The kind matters when values are compared, as a stored 5 does not equal an expected 5.0.
PrefStore::Value ValueOf(const StepArguments::Word& word) {
    if (word.isQuoted) return word.text;
    if (word.text.find('.') != std::string::npos) return ParseFloat(word.text);
    return ParseInt(word.text);
}

// Waits for the value rather than looking once, since the game may store it some frames later. The
// lookup is repeated at each check and once more for the failure message.
void ExpectPref(Player& player, const StepArguments& arguments) {
    const PrefStore::Value expected = ValueOf(arguments.words[1]);
    const auto stored = [&] {
        const auto found = Prefs().All().find(arguments.Text(0));
        // A missing key reads as 0 or "", as it does for the game.
        const auto blank = [](const auto& value) -> PrefStore::Value { return std::decay_t<decltype(value)>(); };
        // The blank takes its kind from the expected value, so a missing key meets 0, 0.0 and ""
        // alike.
        return found == Prefs().All().end() ? std::visit(blank, expected) : found->second;
    };
    if (player.WaitUntil([&] { return stored() == expected; })) return;
    throw PlayFailure("it is " + std::visit([](const auto& value) { return fmt::to_string(value); }, stored()));
}

void ExpectScene(Player& player, const StepArguments& arguments) {
    if (player.WaitUntil([&] { return Scenes::ActiveName() == arguments.Text(0); })) return;
    throw PlayFailure("the scene is '" + Scenes::ActiveName() + "'");
}

// The path is taken from the script's folder, not from the directory the program runs in.
void AddContent(Player& player, const StepArguments& arguments) {
    const std::string path = arguments.folder + "/" + arguments.Text(0);
    const std::ifstream file(path);
    if (!file) throw PlayFailure("cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    player.Content().AddText(text.str(), path);
}

// The included script counts its steps from 0 in a counter of its own, which is dropped
// afterwards.
void Include(Player& player, const StepArguments& arguments) {
    int steps = 0;
    RunScript(player, arguments.folder + "/" + arguments.Text(0), steps);
}

// The game runs on between the two events, so it sees the key held for the whole time.
void HoldKey(Player& player, const StepArguments& arguments) {
    const Key key = Named<Key>(arguments.Text(0));
    player.Send(KeyEvent{key, true});
    player.Wait(arguments.Float(1));
    player.Send(KeyEvent{key, false});
}

// The closing 0 puts the axis back to rest, so that later steps do not start with it still tilted.
void HoldAxis(Player& player, const StepArguments& arguments) {
    const auto axis = Named<PadAxis>(arguments.Text(0));
    player.Send(PadAxisEvent{axis, arguments.Float(1)});
    player.Wait(arguments.Float(2));
    player.Send(PadAxisEvent{axis, 0});
}

// Taking the member function as a template argument makes a plain function for each way of
// restarting, which fits the table of steps.
template <void (Player::*restart)()> void StartAgain(Player& player, const StepArguments& /*arguments*/) {
    (player.*restart)();
    // Content without the first scene is allowed; the script then has to enter a scene itself.
    if (Scenes::Exists(kFirstScene)) player.LoadScene(kFirstScene);
}

using Args = const StepArguments&;

// Words in capitals are the arguments, counted from 0; the lower-case words before them are not
// counted. In "expect pref KEY VALUE" the key is therefore argument 0 and the value argument 1,
// and "time scale VALUE" reads its number as argument 0.
const ScriptStep steps[] = {
    {"set KEY VALUE", [](Player& /*player*/, Args args) { Prefs().Set(args.Text(0), ValueOf(args.words[1])); }},
    {"content FILE", &AddContent},
    {"include FILE", &Include},
    {"scene NAME", [](Player& player, Args args) { player.LoadScene(args.Text(0)); }},
    {"key KEY", [](Player& player, Args args) { player.Press(Named<Key>(args.Text(0))); }},
    {"hold KEY SECONDS", &HoldKey},
    {"pad BUTTON", [](Player& player, Args args) { player.Press(Named<PadButton>(args.Text(0))); }},
    {"axis AXIS VALUE SECONDS", &HoldAxis},
    {"wheel NOTCHES", [](Player& player, Args args) { player.Send(WheelEvent{args.Float(0)}); }},
    {"type TEXT", [](Player& player, Args args) { player.Type(args.Text(0)); }},
    {"wait SECONDS", [](Player& player, Args args) { player.Wait(args.Float(0)); }},
    // As a pause menu or the battle's speed buttons set it.
    {"time scale VALUE", [](Player& /*player*/, Args args) { Clock::SetTimeScale(args.Float(0)); }},
    {"restart", &StartAgain<&Player::Restart>},
    {"kill", &StartAgain<&Player::Kill>},
    {"expect scene NAME", &ExpectScene},
    {"expect pref KEY VALUE", &ExpectPref},
    // As when the player drags the window's edge or switches to full screen.
    {"resize WIDTH HEIGHT",
     [](Player& player, Args args) {
         player.Game().Resize(args.Int(0), args.Int(1));
         // Runs a frame at the new size before the next step of the script looks at the screen.
         player.Step();
     }},
    {"screenshot FILE", [](Player& player, Args args) { player.Game().SaveScreenshot(args.Text(0)); }},
};

} // namespace
} // namespace sixfold
