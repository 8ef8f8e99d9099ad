#pragma once

#include "playtest/command.h"

namespace sixfold {

/// What follows a step's name on its line.
struct StepArguments {
    struct Word {
        std::string text;
        bool isQuoted = false;
    };
    std::vector<Word> words;
    /// The folder of the script, against which the files that it reads are found.
    std::string folder;

    const std::string& Text(std::size_t index) const { return words.at(index).text; }
    int Int(std::size_t index) const { return ParseInt(Text(index)); }
    float Float(std::size_t index) const { return ParseFloat(Text(index)); }
};

/// A kind of line in a play script, declared at namespace scope in the file that carries it out.
struct ScriptStep {
    /// `usage` is the step's name in lower case, then its arguments in capitals, optional ones in brackets:
    /// "expect no text TEXT", "tile COLUMN ROW [BUTTON]". `run` throws `PlayFailure`.
    ScriptStep(std::string_view usage, void (*run)(Player& player, const StepArguments& arguments));
};

/// Plays the steps of a script file, counting them in `steps`.
void RunScript(Player& player, const std::string& path, int& steps);

} // namespace sixfold
