/*
 * Finds the scenes that a player cannot get to, by following links outwards from the first scene
 * and the loading scenes and taking what was reached away from the list of all scenes. Scenes that
 * other content is built on are left out of the result as well.
 */
#include "game/campaign/scene_reach.h"

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/content_index.h"
#include "game/campaign/scene_flow.h"

namespace sixfold {
namespace {

/// Each kind of entry that can be built on a scene, and the key that names that scene.
constexpr std::pair<std::string_view, std::string_view> kBaseKeys[] = {
    {"scene", "base"}, {"level", "base"}, {"level", "scene"}, {"preset", "scene"}};

std::set<std::string> BaseScenes() {
    // "level" stands twice in `kBaseKeys` because a level can name its scene under either key.
    ContentIndex& index = ContentIndex::Current();
    std::set<std::string> bases;
    for (const auto& [kind, key] : kBaseKeys) {
        for (const std::string& name : index.Names(kind)) bases.insert(index.Raw(kind, name)[key].Text());
    }
    return bases;
}

} // namespace

std::vector<std::string> UnreachableScenes(const SceneLinks& links) {
    // `ChangeScene` enters the loading scenes by itself and `CheckSceneLink` records only the
    // target, so they count as reached from the outset.
    std::vector<std::string> reached(std::begin(kLoadingScenes), std::end(kLoadingScenes));
    reached.emplace_back(kFirstScene);
    // `reached` is both the result and the queue. It grows during the loop, so it is walked by
    // index with the count taken anew each time; `push_back` could invalidate iterators.
    // `Contains` ends cycles: with A to B and B to A, each is added once.
    for (int i = 0; i < Count(reached); ++i) {
        const auto onward = links.find(reached[i]);
        if (onward == links.end()) continue;
        for (const std::string& scene : onward->second) {
            if (!Contains(reached, scene)) reached.push_back(scene);
        }
    }

    const std::set<std::string> bases = BaseScenes();
    std::vector<std::string> scenes = Scenes::Names();
    std::erase_if(scenes, [&](const std::string& scene) { return Contains(reached, scene) || bases.contains(scene); });
    return scenes;
}

} // namespace sixfold
