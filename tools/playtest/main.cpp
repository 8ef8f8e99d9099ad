// Plays the real game on a simulated clock: the content check, scripts, the bot and the benchmarks.
#include "build_info.h"
#include "engine/core/log.h"
#include "playtest/command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fmt/format.h>

namespace sixfold {
namespace {

// Prints the report even after a failure, so whatever the command had set before it threw still
// comes out.
int Run(const Command::Definition& command, const PlayOptions& options, const Command::Arguments& arguments) {
    Report report;
    // Filled inside the try block, so that a player that cannot be constructed is reported like
    // any other failure. The optional then stays empty, which the lines after the block have to
    // allow for.
    std::optional<Player> player;
    bool held = true;
    try {
        command.run(player.emplace(options), arguments, report);
    } catch (const std::exception& failure) {
        fmt::print("{}\n", failure.what());
        held = false;
    }
    const int faults = player ? player->Faults() : 0;
    if (command.reportsFaults) report.Set("faults", faults);
    if (player && command.reportsFaults && (!held || faults > 0)) fmt::print("{}\n", player->Whereabouts());
    if (!player && !command.reportsFaults) report.Set("errors", 1);
    fmt::print("{}\n", report.Json());
    // Faults fail the run even for a command that does not report them.
    return held && faults == 0 ? 0 : 1;
}

int Main(int argc, char** argv) {
    PlayOptions options{.contentDir = std::string(kSourceDir) + "/content"};
    // CLI11 reads WxH into a pair. It starts from the default size, so leaving the option out
    // changes nothing when it is copied back after parsing.
    std::pair size{options.width, options.height};
    bool verbose = false;
    CLI::App app("Plays Sixfold without a screen.");
    // Subcommands inherit the fallthrough when they are added, so it is set before the loop below.
    // It lets the general options follow the command's name as well.
    app.require_subcommand(1)->fallthrough();
    app.add_option("--seed", options.seed, "Seed of the game's random numbers");
    app.add_option("--content", options.contentDir, "Folder of the content");
    app.add_option("--data-dir", options.dataDir, "Keep the saves here instead of throwing them away");
    app.add_option("--size", size, "Size of the screen, WxH")->delimiter('x');
    app.add_flag("--verbose", verbose, "Print the development log");

    std::map<std::string, Command::Arguments> arguments;
    for (const auto& [name, command] : Command::All()) {
        CLI::App* subcommand = app.add_subcommand(name, command.help);
        for (const Command::Parameter& parameter : command.parameters) {
            // CLI11 keeps this reference and writes to it while parsing, so the string has to stay
            // in place until then.
            std::string& value = arguments[name][parameter.name] = parameter.fallback;
            CLI::Option* option = parameter.isFlag ? subcommand->add_flag(parameter.name, value, parameter.help)
                                                   : subcommand->add_option(parameter.name, value, parameter.help);
            // A name without a leading dash is positional and has to be given; one such as
            // "--inputs" may be left out and keeps its fallback.
            option->required(!parameter.name.starts_with('-'));
        }
    }
    CLI11_PARSE(app, argc, argv);

    std::tie(options.width, options.height) = size;
    Log::SetEcho(verbose);
    if (verbose) Log::SetLevel(LogLevel::Debug);
    const std::string chosen = app.get_subcommands().front()->get_name();
    return Run(Command::All().at(chosen), options, arguments[chosen]);
}

} // namespace
} // namespace sixfold

int main(int argc, char** argv) {
    // What a command throws is reported by `Run`; this catches what goes wrong in setting it up.
    try {
        return sixfold::Main(argc, argv);
    } catch (const std::exception& failure) {
        std::fputs(failure.what(), stderr);
        std::fputc('\n', stderr);
        return 1;
    }
}
