/*
 * Builds the game's parts, drives them through each frame and takes them down in a fixed order.
 * Systems and restart hooks register themselves from constructors into lists that outlive any one
 * engine. `Step` advances the clock and the scene, then alternates the registered phases with the
 * world's own frame work.
 */
#include "engine/core/engine.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_director.h"
#include "engine/core/world.h"
#include "engine/data/content_library.h"
#include "engine/prefs/save_file.h"

#include <map>

namespace sixfold {
namespace {

// The function's static is built on first use, so a `FrameSystem` at namespace scope can register
// whatever the order of static initialisation.
std::map<std::string_view, void (*)()>& SystemsOf(Phase phase) {
    static std::map<Phase, std::map<std::string_view, void (*)()>> systems;
    return systems[phase];
}

std::vector<void (*)()>& RestartHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

bool quitRequested = false;

} // namespace

// The key views `name` without copying it, so the characters must outlive the map. A second system
// of the same name in a phase is ignored.
FrameSystem::FrameSystem(Phase phase, const char* name, void (*step)()) { SystemsOf(phase).emplace(name, step); }

RestartHook::RestartHook(void (*reset)()) { RestartHooks().push_back(reset); }

/// In this order, so that objects end before the assets they use and can still write preferences as they go.
struct Engine::Parts {
    explicit Parts(EngineSettings settings) : saves(settings.dataDir), library(std::move(settings.content)) {}
    ~Parts() {
        // The world goes while the library and saves still exist; the hooks run after it, when no
        // object of it is left to use what they reset.
        world.reset();
        for (const auto reset : RestartHooks()) reset();
    }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;

    SaveFile saves;
    ContentLibrary library;
    std::unique_ptr<World> world = std::make_unique<World>();
};

Engine::Engine(EngineSettings settings) {
    Random::Seed(settings.seed);
    Decor::Seed(~settings.seed);
    // Copied because `settings` is moved from on the next line.
    const std::string dataDir = settings.dataDir;
    parts_ = std::make_unique<Parts>(std::move(settings));
    // Comes last, so a throw while building the parts leaves the log file as it was.
    Log::SetFile(dataDir.empty() ? "" : dataDir + "/sixfold.log");
}

Engine::~Engine() {
    parts_.reset();
    SceneDirector::Reset();
    Clock::Reset();
    Log::SetFile("");
    // Cleared after the teardown, so a quit requested during it does not reach the next engine.
    quitRequested = false;
}

void Engine::Step(float realSeconds) {
    World& world = *parts_->world;
    // Starts run between all the phases, so that whatever a phase made has started before its first step.
    const auto run = [&world](Phase phase) {
        world.RunStarts();
        for (const auto& [name, step] : SystemsOf(phase)) Guarded(name, step);
        world.RunStarts();
    };

    Clock::Advance(realSeconds);
    SceneDirector::Advance();
    run(Phase::Input);
    run(Phase::Interface);
    world.RunFrames();
    world.RunStarts();
    world.routines.ResumeTimed();
    run(Phase::Motion);
    world.RunLateFrames();
    run(Phase::Layout);
    world.routines.ResumeAtEndOfFrame();
    world.EndFrame();
}

void Engine::RequestQuit() { quitRequested = true; }

void Engine::WithdrawQuit() { quitRequested = false; }

bool Engine::IsQuitRequested() { return quitRequested; }

} // namespace sixfold
