#pragma once

#include "playtest/player.h"

#include <map>
#include <string_view>
#include <vector>

namespace sixfold {

/// The one JSON object that a command ends with.
class Report {
public:
    /// Setting a key again replaces its value and keeps its place.
    void Set(std::string_view key, bool value);
    void Set(std::string_view key, int value);
    void Set(std::string_view key, double value);
    void Set(std::string_view key, const std::string& value);
    void Set(std::string_view key, const char* value) { Set(key, std::string(value)); }
    void Set(std::string_view key, const std::vector<std::string>& values);
    std::string Json() const;

private:
    void SetJson(std::string_view key, std::string json);

    std::vector<std::pair<std::string, std::string>> fields_;
};

/// A subcommand of `playtest`, declared at namespace scope in the file that carries it out.
struct Command {
    struct Parameter {
        std::string name; ///< "SCENE" must be given; "--inputs" is an option.
        std::string help;
        std::string fallback;
        /// An option without a value; its argument is empty unless it is given.
        bool isFlag = false;
    };
    /// By parameter name.
    using Arguments = std::map<std::string, std::string>;

    struct Definition {
        std::string name;
        std::string help;
        std::vector<Parameter> parameters;
        /// Throws `PlayFailure` when something did not hold. What it has put in the report by then is still printed.
        void (*run)(Player& player, const Arguments& arguments, Report& report) = nullptr;
        /// Whether the report ends with "faults". A logged fault fails the command either way.
        bool reportsFaults = true;
    };

    explicit Command(Definition definition);
    static const std::map<std::string, Definition>& All();
};

/// Each of these throws `PlayFailure` for a text that is not one.
int ParseInt(const std::string& text);
float ParseFloat(const std::string& text);

} // namespace sixfold
