/*
 * Keeps at most one requested scene change in `pending` and carries it out in
 * `SceneDirector::Advance`. A direct and a background load both enter through `Accept`, and a
 * background one is then stepped by `Advance` until its data is read and its `hold` is clear. The
 * change itself empties the world, builds the new scene asleep and wakes it last.
 */
#include "engine/core/log.h"
#include "engine/core/scene_director.h"
#include "engine/core/world.h"
#include "engine/data/content_library.h"
#include "engine/prefs/prefs.h"

#include <fmt/format.h>

#include <optional>

namespace sixfold {
namespace {

struct Request {
    std::string name;
    std::shared_ptr<SceneLoad> load; ///< Null for a direct load.
    DataNode data;
};

std::optional<Request> pending;
std::string activeName;
// Also goes up when the same scene is entered again, and `Reset` leaves it alone.
int enteredCount = 0;

bool Accept(std::string_view name, std::shared_ptr<SceneLoad> load) {
    if (!Scenes::Exists(name)) {
        Log::Error("there is no scene '" + std::string(name) + "'");
        return false;
    }
    // While one request is pending, a later one is dropped, though the result is still true
    // because the scene exists.
    if (!pending) pending = Request{std::string(name), std::move(load)};
    return true;
}

/// There is one thread, so a background load is work spread over frames, which lets the loading screen be drawn.
bool AdvanceInBackground(Request& request) {
    SceneLoad& load = *request.load;
    // It takes three calls at least: the first only sets 0.3, the second reads the data and sets
    // 1, and the third reports the load as ready unless `hold` is set.
    if (load.progress == 0) {
        load.progress = 0.3F;
        return false;
    }
    if (load.progress < 1) {
        load.progress = 1;
        request.data = ContentLibrary::Current().SceneData(request.name);
        return false;
    }
    return !load.hold;
}

} // namespace

void SceneDirector::Advance() {
    if (!pending || (pending->load && !AdvanceInBackground(*pending))) return;
    // Emptied before any life-cycle call runs, so that a scene requested from an `OnDisable` or
    // `OnWake` below is kept for the next `Advance`.
    const Request request = *std::exchange(pending, std::nullopt);
    ContentLibrary& library = ContentLibrary::Current();
    const DataNode data = request.load ? request.data : library.SceneData(request.name);

    World::Current().BeginScene();
    SavePrefs();
    // Set between the two scenes: the `OnDestroy` calls of the old one still see its name, and the
    // new one wakes under its own.
    activeName = request.name;
    ++enteredCount;
    library.BuildScene(request.name, data);
    World::Current().WakeScene();
}

void SceneDirector::Reset() {
    pending.reset();
    activeName.clear();
}

bool Scenes::Load(std::string_view name) { return Accept(name, nullptr); }

std::shared_ptr<SceneLoad> Scenes::LoadInBackground(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    return Accept(name, load) ? load : nullptr;
}

bool Scenes::IsChangePending() { return pending.has_value(); }

const std::string& Scenes::ActiveName() { return activeName; }

int Scenes::EnteredCount() { return enteredCount; }

bool Scenes::Exists(std::string_view name) { return ContentLibrary::Current().HasScene(name); }

std::vector<std::string> Scenes::Names() { return ContentLibrary::Current().SceneNames(); }

void Scenes::KeepAcrossScenes(Ref<Object> object) { World::MakePersistent(*object->Root()); }

Ref<Object> Templates::Find(std::string_view path) { return ContentLibrary::Current().FindTemplate(path); }

Ref<Object> Templates::Need(std::string_view path) {
    const Ref<Object> found = Find(path);
    if (!found) FailNeed(path);
    return found;
}

void Templates::FailNeed(std::string_view path) {
    throw ContentError(fmt::format("the game needs the template '{}', which no file has as it should be", path));
}

std::vector<std::string> Templates::Paths(std::string_view prefix) {
    std::vector<std::string> paths = ContentLibrary::Current().TemplatePaths();
    std::erase_if(paths, [prefix](const std::string& path) { return !path.starts_with(prefix); });
    return paths;
}

} // namespace sixfold
