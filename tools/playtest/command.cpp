/*
 * Keeps the table of subcommands and builds the JSON object that each one reports. Constructing a
 * Command enters its definition in the table, which All hands out sorted by name. Every
 * Report::Set turns its value into JSON text at once and passes it to SetJson, so Json only has to
 * join the finished pieces.
 */
#include "playtest/command.h"

#include "engine/data/data_node.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

// A local static, made on first use: commands register from constructors at namespace scope, and
// the order in which those run across source files is not fixed.
std::map<std::string, Command::Definition>& Commands() {
    static std::map<std::string, Command::Definition> commands;
    return commands;
}

std::string Quoted(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        const bool needsEscape = c == '"' || c == '\\' || static_cast<unsigned char>(c) < ' ';
        json += needsEscape ? fmt::format("\\u{:04x}", static_cast<int>(c)) : std::string(1, c);
    }
    return json + '"';
}

template <class Number> Number Parse(const std::string& text, Number (DataNode::*read)() const) {
    try {
        return (DataNode::Scalar(text).*read)();
    } catch (const ContentError&) {
        throw PlayFailure("'" + text + "' is not the kind of number expected");
    }
}

} // namespace

void Report::Set(std::string_view key, bool value) { SetJson(key, fmt::to_string(value)); }

void Report::Set(std::string_view key, int value) { SetJson(key, fmt::to_string(value)); }

void Report::Set(std::string_view key, double value) { SetJson(key, fmt::format("{:.3f}", value)); }

void Report::Set(std::string_view key, const std::string& value) { SetJson(key, Quoted(value)); }

void Report::Set(std::string_view key, const std::vector<std::string>& values) {
    std::vector<std::string> quoted(values.size());
    std::ranges::transform(values, quoted.begin(), Quoted);
    SetJson(key, fmt::format("[{}]", fmt::join(quoted, ", ")));
}

void Report::SetJson(std::string_view key, std::string json) {
    const auto found = std::ranges::find_if(fields_, [key](const auto& field) { return field.first == key; });
    if (found == fields_.end()) fields_.emplace_back(key, std::move(json));
    else found->second = std::move(json);
}

std::string Report::Json() const {
    std::vector<std::string> members;
    members.reserve(fields_.size());
    for (const auto& [key, json] : fields_) members.push_back(Quoted(key) + ": " + json);
    return fmt::format("{{{}}}", fmt::join(members, ", "));
}

Command::Command(Definition definition) {
    // Copied first, since the move in the next statement may empty the definition before its name
    // is read. A second command of the same name would not replace the first.
    const std::string name = definition.name;
    Commands().emplace(name, std::move(definition));
}

const std::map<std::string, Command::Definition>& Command::All() { return Commands(); }

int ParseInt(const std::string& text) { return Parse(text, &DataNode::AsInt); }

float ParseFloat(const std::string& text) { return Parse(text, &DataNode::AsFloat); }

} // namespace sixfold
