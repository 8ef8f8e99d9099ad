// The commands `battle` and `balance`, and the script steps that act on a battle.
#include "playtest/battle_commands.h"

#include "engine/prefs/prefs.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/level_loader.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "playtest/battle_bot.h"
#include "playtest/board_touch.h"
#include "playtest/content_commands.h"
#include "playtest/fit_party.h"
#include "playtest/script.h"

#include "engine/core/lists.h"

#include <fmt/format.h>
#include <sstream>

namespace sixfold {
namespace {

/// From "Recon Male,Sniper Female"; the ready-made party for an empty text.
std::vector<std::string> ParseClasses(const std::string& text) {
    std::vector<std::string> classes;
    std::istringstream names(text);
    for (std::string name; std::getline(names, name, ',');) classes.push_back(name);
    if (Count(classes) > kPartySize) throw PlayFailure("a party has at most six heroes");
    return classes.empty() ? QuickTeamClasses() : classes;
}

/// The companion is freed on the Ashen Road while the heroes are of level 3.
bool HasCompanionIn(const std::string& scene) { return scene.starts_with("QV-") && PartyLevelOf(scene) > 3; }

BattleOutcome PlayWithFitParty(Player& player, const std::string& scene, const Command::Arguments& arguments) {
    SetRuleOptions(arguments);
    const std::string& level = arguments.at("--party-level");
    WriteFitParty(level.empty() ? PartyLevelOf(scene) : ParseInt(level), ParseClasses(arguments.at("--party")));
    if (HasCompanionIn(scene)) Prefs().SetFlag(SlotKey(" UlfInParty"), true);
    player.LoadScene(scene);
    return PlayBattle(player, {ParseInt(arguments.at("--abilities")), !arguments.at("--passive").empty()});
}

void PlayOneBattle(Player& player, const Command::Arguments& arguments, Report& report) {
    const std::string& scene = arguments.at("SCENE");
    if (!Contains(BattleScenes(), scene)) throw PlayFailure("there is no battle '" + scene + "'");
    const BattleOutcome outcome = PlayWithFitParty(player, scene, arguments);
    report.Set("result", outcome.won ? "won" : "lost");
    report.Set("rounds", outcome.rounds);
    report.Set("digest", outcome.digest);
}

void MeasureBalance(Player& player, const Command::Arguments& arguments, Report& report) {
    std::vector<std::string> scenes = BattleScenes();
    std::erase_if(scenes, [&](const std::string& scene) { return !scene.starts_with(arguments.at("PREFIX")); });
    const int runs = ParseInt(arguments.at("--runs"));
    if (scenes.empty() || runs < 1) throw PlayFailure("there is nothing to play");

    const std::uint64_t firstSeed = player.Options().seed;
    int allWins = 0;
    for (const std::string& scene : scenes) {
        int wins = 0;
        int rounds = 0;
        for (int run = 0; run < runs; ++run) {
            player.StartAfresh(firstSeed + run);
            const BattleOutcome outcome = PlayWithFitParty(player, scene, arguments);
            if (player.Faults() > 0) throw PlayFailure("a fault was logged");
            wins += outcome.won;
            rounds += outcome.rounds;
        }
        fmt::print("{:<15} won {} of {} in {:.1f} rounds\n", scene, wins, runs, static_cast<double>(rounds) / runs);
        allWins += wins;
    }
    report.Set("won", allWins);
    report.Set("lost", Count(scenes) * runs - allWins);
}

std::vector<Command::Parameter> WithBattleOptions(std::vector<Command::Parameter> own) {
    own.insert(own.end(), {DifficultyOption(),
                           BattleModeOption(),
                           {"--party-level", "In place of the level's own"},
                           {"--party", "Hero classes, separated by commas"},
                           {"--abilities", "How many a hero may use in a turn", std::to_string(Effort().abilities)},
                           {.name = "--passive", .help = "Do nothing but end turns", .isFlag = true}});
    return own;
}

const Command battle({"battle", "Let the bot play a battle with a party fit for it",
                      WithBattleOptions({{"SCENE", "The level"}}), &PlayOneBattle});
const Command balance({"balance", "Let the bot play battles again and again, and count its wins",
                       WithBattleOptions({{"PREFIX", "What the levels' names begin with"},
                                          {"--runs", "How often each is played", "10"}}),
                       &MeasureBalance});

using Args = const StepArguments&;

Ref<Tile> TileOf(Args args) {
    const Ref<Tile> tile = GridManager::instance ? GridManager::TileAt(args.Int(0), args.Int(1)) : nullptr;
    if (!tile) throw PlayFailure("there is no such tile");
    return tile;
}

void Party(Player& /*player*/, Args args) {
    WriteFitParty(args.Int(0), ParseClasses(args.words.size() > 1 ? args.Text(1) : ""));
}

void Autoplay(Player& player, Args args) {
    const std::string result = PlayBattle(player).won ? "won" : "lost";
    if (!args.words.empty() && args.Text(0) != result) throw PlayFailure("the battle was " + result);
}

void ExpectUnit(Player& player, Args args) {
    const Ref<Tile> tile = TileOf(args);
    const auto standsThere = [&] {
        return tile->unit && (tile->unit->unitName == args.Text(2) || tile->unit->heroName == args.Text(2));
    };
    if (!player.WaitUntil(standsThere))
        throw PlayFailure(tile->unit ? "it is " + tile->unit->unitName : "the tile is empty");
}

const ScriptStep steps[] = {
    {"party LEVEL [CLASSES]", &Party},
    {"begin", [](Player& player, Args /*args*/) { BeginBattle(player); }},
    {"turns COUNT", [](Player& player, Args args) { PlayTurns(player, args.Int(0)); }},
    {"tile COLUMN ROW", [](Player& player, Args args) { TouchTile(player, TileOf(args)); }},
    {"hover tile COLUMN ROW", [](Player& player, Args args) { player.MoveMouse(AimAtTile(player, TileOf(args))); }},
    {"press COLUMN ROW", [](Player& player, Args args) { PressTile(player, TileOf(args)); }},
    {"inspect COLUMN ROW",
     [](Player& player, Args args) { player.Click(AimAtTile(player, TileOf(args)), MouseButton::Right); }},
    {"expect unit COLUMN ROW NAME", &ExpectUnit},
    {"autoplay [RESULT]", &Autoplay},
};

} // namespace

Command::Parameter DifficultyOption() { return {"--difficulty", "From 0 to 1", "0.5"}; }

Command::Parameter BattleModeOption() {
    return {"--battle-mode", "1 when moves and attacks cost action points, else 0", "0"};
}

void SetRuleOptions(const Command::Arguments& arguments) {
    const float difficulty = ParseFloat(arguments.at("--difficulty"));
    const int battleMode = ParseInt(arguments.at("--battle-mode"));
    if (difficulty < 0 || difficulty > 1) throw PlayFailure("a difficulty is from 0 to 1");
    if (battleMode != 0 && battleMode != 1) throw PlayFailure("a battle mode is 0 or 1");
    const std::string_view name = options::DifficultyName(difficulty);
    options::kDifficulty.Set(difficulty, name.empty() ? "Custom" : std::string(name));
    Prefs().SetInt(options::kBattleModeKey, battleMode);
}

} // namespace sixfold
