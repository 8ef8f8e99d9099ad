/*
 * Turns lines of text into calls of step functions. ScriptStep constructors fill one table as the
 * program starts; RunScript then splits each line into words, and RunStep finds the kind by its
 * name, strips the name and checks the number of arguments before the call. The first failure ends
 * the script.
 */
#include "playtest/script.h"

#include <fmt/format.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace sixfold {
namespace {

using Words = std::vector<StepArguments::Word>;

struct StepKind {
    std::string usage;
    std::vector<std::string> name;
    std::size_t leastArguments = 0;
    std::size_t mostArguments = 0;
    void (*run)(Player&, const StepArguments&) = nullptr;
};

std::vector<StepKind>& StepKinds() {
    // Made on first use, so it exists for whichever file's ScriptStep is constructed first; the
    // order between files is not fixed.
    static std::vector<StepKind> kinds;
    return kinds;
}

Words Split(const std::string& line) {
    Words words;
    std::istringstream stream(line);
    while (stream >> std::ws && !stream.eof() && stream.peek() != '#') {
        // The quote is looked for before the extraction strips it: click "New Game" # go gives two
        // words, the second quoted.
        StepArguments::Word word{.isQuoted = stream.peek() == '"'};
        stream >> std::quoted(word.text);
        words.push_back(std::move(word));
    }
    return words;
}

/// The kind with the longest name that the line begins with.
const StepKind& KindOf(const Words& words) {
    const StepKind* best = nullptr;
    for (const StepKind& kind : StepKinds()) {
        const auto isWord = [](const std::string& name, const auto& word) {
            // A quoted word is an argument even when it reads like part of a name.
            return !word.isQuoted && name == word.text;
        };
        const bool matches = std::ranges::mismatch(kind.name, words, isWord).in1 == kind.name.end();
        // Given steps "press" and "press key", a line that begins with "press key" goes to the
        // second.
        if (matches && (!best || kind.name.size() > best->name.size())) best = &kind;
    }
    if (!best) throw PlayFailure("unknown step");
    return *best;
}

void RunStep(Player& player, Words words, const std::string& folder) {
    const StepKind& kind = KindOf(words);
    words.erase(words.begin(), words.begin() + std::ssize(kind.name));
    if (words.size() < kind.leastArguments || words.size() > kind.mostArguments) {
        throw PlayFailure("expected " + kind.usage);
    }
    kind.run(player, {std::move(words), folder});
}

void RunCommand(Player& player, const Command::Arguments& arguments, Report& report) {
    int steps = 0;
    try {
        RunScript(player, arguments.at("FILE"), steps);
    } catch (const std::exception&) {
        // RunScript raises the count after each finished step, so the one that failed is not in
        // it.
        report.Set("steps", steps);
        throw;
    }
    report.Set("steps", steps);
}

const Command run({"run", "Play a script", {{"FILE", "The script"}}, &RunCommand});

} // namespace

ScriptStep::ScriptStep(std::string_view usage, void (*runStep)(Player&, const StepArguments&)) {
    StepKind kind{.usage = std::string(usage), .run = runStep};
    for (const auto& word : Split(kind.usage)) {
        // "tile COLUMN ROW [BUTTON]" gives the name "tile", at least 2 arguments and at most 3.
        // The cast is there because islower is undefined for negative characters.
        if (std::islower(static_cast<unsigned char>(word.text[0]))) {
            kind.name.push_back(word.text);
            continue;
        }
        ++kind.mostArguments;
        if (word.text[0] != '[') ++kind.leastArguments;
    }
    StepKinds().push_back(std::move(kind));
}

void RunScript(Player& player, const std::string& path, int& steps) {
    std::ifstream file(path);
    if (!file) throw PlayFailure(path + ": cannot be read");
    const std::string folder = std::filesystem::absolute(path).parent_path().string();
    int lineNumber = 0;
    for (std::string line; std::getline(file, line);) {
        ++lineNumber;
        Words words = Split(line);
        if (words.empty()) continue;
        player.Note(line);
        try {
            RunStep(player, std::move(words), folder);
        } catch (const PlayFailure& failure) {
            // Only a PlayFailure gains the path and line; other exceptions pass through as they
            // are.
            throw PlayFailure(fmt::format("{}:{}: {}: {}", path, lineNumber, line, failure.what()));
        }
        ++steps;
    }
}

} // namespace sixfold
