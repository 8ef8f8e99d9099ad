#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sixfold {

/// For each scene, the scenes that it leads to.
using SceneLinks = std::map<std::string, std::set<std::string>>;

/// Collects what a check finds. Each line is prefixed with the place being checked.
class Problems {
public:
    void Add(std::string_view message);
    void Require(bool holds, std::string_view message) {
        if (!holds) Add(message);
    }

    /// The name of the scene being checked; empty for a template or a `ContentCheck`. While a scene is checked it is
    /// the one that searches see, asleep.
    std::string scene;
    std::string place;
    std::vector<std::string> lines;
    SceneLinks links;
};

/// Declared at namespace scope: a check across entries, run after every entry has been loaded.
struct ContentCheck {
    ContentCheck(const char* name, void (*check)(Problems& problems));
};

/// Loads every entry of the running engine's content and runs every check. Replaces the running scene.
/// `links`, if given, receives the ways between scenes that the checks came across.
std::vector<std::string> CheckContent(SceneLinks* links = nullptr);

} // namespace sixfold
