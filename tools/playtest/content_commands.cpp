/*
 * Registers `check` and `scenes`, which examine the content without playing it. Check gathers the
 * load errors and the links between scenes in one pass, and follows the links only if there were
 * no errors. ListScenes shares BattleScenes with callers in other files.
 */
#include "playtest/content_commands.h"

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/content_index.h"
#include "game/campaign/scene_reach.h"
#include "playtest/command.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

void Check(Player& player, const Command::Arguments& /*arguments*/, Report& report) {
    SceneLinks links;
    std::vector<std::string> errors = CheckContent(&links);
    // A scene that failed to load leads nowhere, so every scene behind it would be reported as well.
    if (errors.empty()) {
        for (const std::string& scene : UnreachableScenes(links)) {
            errors.push_back(fmt::format("the scene '{}' cannot be reached from the start screen", scene));
        }
    }
    // Both figures are set before the throw, so a failed check still reports them, while the
    // messages travel in the failure, one per line.
    report.Set("files", player.Content().FileCount());
    report.Set("errors", Count(errors));
    if (!errors.empty()) throw PlayFailure(fmt::to_string(fmt::join(errors, "\n")));
}

void ListScenes(Player& /*player*/, const Command::Arguments& /*arguments*/, Report& report) {
    report.Set("scenes", Scenes::Names());
    report.Set("battles", BattleScenes());
}

const Command check({"check", "Load and check all content", {}, &Check, false});
const Command scenes({"scenes", "List every scene", {}, &ListScenes, false});

} // namespace

std::vector<std::string> BattleScenes() { return ContentIndex::Current().Names("level"); }

} // namespace sixfold
