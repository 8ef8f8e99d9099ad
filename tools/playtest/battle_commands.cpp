// The commands `battle` and `balance`, and the script steps that act on a battle.
#include "playtest/battle_commands.h"

#include "engine/core/scenes.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/level_loader.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "playtest/battle_bot.h"
#include "playtest/board_touch.h"
#include "playtest/content_commands.h"
#include "playtest/controls.h"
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

/// The Ashen Road's slots come first on the slot screens, the Long Muster's after them.
constexpr int kAshenRoadSlots = 3;

/// The slot's own party, and its battle in progress if it has one, as a player comes back to them after a crash:
/// the slot's load reads the party, then offers to continue the battle.
void ComeBackThroughTheSlot(Player& player, const std::string& scene) {
    const bool saved = IsBattleInProgress();
    const std::string menu = ActiveSlot() < kAshenRoadSlots ? "QV-LoadMenu" : "LoadMenu";
    player.LoadScene(menu);
    ClickControl(player, fmt::format("Slot {}", ActiveSlot() + 1));
    ClickControl(player, "Load");
    if (saved) {
        ClickControl(player, "Continue Battle");
        if (!player.WaitUntil([&] { return Scenes::ActiveName() == scene; })) throw PlayFailure("no way back in");
        return;
    }
    // On to camp, past the loading screens, and from there into the battle afresh.
    const auto hasLeft = [&] { return Scenes::ActiveName() != menu && !IsLoadingScene(Scenes::ActiveName()); };
    if (!player.WaitUntil(hasLeft)) throw PlayFailure("the slot does not load");
    player.LoadScene(scene);
}

void EnterWithFitParty(Player& player, const std::string& scene, const Command::Arguments& arguments) {
    const std::string& level = arguments.at("--party-level");
    WriteFitParty(level.empty() ? PartyLevelOf(scene) : ParseInt(level), ParseClasses(arguments.at("--party")));
    if (HasCompanionIn(scene)) Prefs().SetFlag(SlotKey(" UlfInParty"), true);
    player.LoadScene(scene);
}

/// Every hero of the player's falls as the player's first turn of that round opens, or in a battle without rounds as
/// the player's turn of that number opens, so that a sweep over the battles shows how each ends for those left to fight
/// on.
void FellTheHeroesIn(Player& player, int round) {
    // A battle already won may still be on its way to the result screen.
    const auto isOver = [] { return GameControlQN::battleEnded || GameControlQN::instance->allHostilesDestroyed; };
    const bool withoutRounds = GameControlQN::GetTurnMode() == TurnMode::SingleUnitRealTimeNoRound;
    BeginBattle(player);
    for (int turn = 1; !isOver() && (withoutRounds ? turn : GameControlQN::roundCounter) < round; ++turn)
        PlayTurns(player, 1);
    if (isOver()) return;
    player.Note(fmt::format("the heroes fall in round {}", GameControlQN::roundCounter));
    // A copy: the fallen leave the list.
    for (const Ref<UnitQN> unit : UnitList(UnitControl::GetAllUnit())) {
        if (unit->isPartyMember && GameControlQN::IsPlayerFaction(unit->factionID) && !unit->IsDestroyed())
            unit->ApplyDamage(unit->HP);
    }
}

/// With `interruptAfter` turns, kills the game as a crash would after that many of the player's turns and comes back
/// to the battle; one that no slot keeps begins again.
BattleOutcome PlayWithFitParty(Player& player, const std::string& scene, const Command::Arguments& arguments,
                               int interruptAfter = 0) {
    SetRuleOptions(arguments);
    EnterWithFitParty(player, scene, arguments);
    if (interruptAfter > 0) {
        PlayTurns(player, interruptAfter);
        if (!GameControlQN::battleEnded) {
            const bool keptBySlot = GameControlQN::LoadMode() == LoadMode::UsePersistantData;
            player.Note(fmt::format("killed after {} turns", interruptAfter));
            player.Kill();
            if (keptBySlot) ComeBackThroughTheSlot(player, scene);
            else EnterWithFitParty(player, scene, arguments);
        }
    }
    if (const auto fall = arguments.find("--heroes-fall-in"); fall != arguments.end() && ParseInt(fall->second) > 0)
        FellTheHeroesIn(player, ParseInt(fall->second));
    return PlayBattle(player, {ParseInt(arguments.at("--abilities")), !arguments.at("--passive").empty()});
}

void PlayOneBattle(Player& player, const Command::Arguments& arguments, Report& report) {
    const std::string& scene = arguments.at("SCENE");
    if (!Contains(BattleScenes(), scene)) throw PlayFailure("there is no battle '" + scene + "'");
    const BattleOutcome outcome = PlayWithFitParty(player, scene, arguments, ParseInt(arguments.at("--interrupt")));
    report.Set("result", outcome.won ? "won" : "lost");
    report.Set("rounds", outcome.rounds);
    report.Set("standstill", GameControlQN::instance && !GameControlQN::instance->lossWords.empty());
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
                      WithBattleOptions({{"SCENE", "The level"},
                                         {"--interrupt",
                                          "Kill the game after this many of the player's turns, "
                                          "then continue the battle",
                                          "0"},
                                         {"--heroes-fall-in",
                                          "Fell every hero as the player's turn of this round opens, to see how the "
                                          "others fare without them",
                                          "0"}}),
                      &PlayOneBattle});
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
