#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sixfold {

class ContentIndex;

/// Where in a frame a `FrameSystem` runs. A frame goes: pending scene change, starts, `Input`, `Interface`,
/// `OnFrame`, routines, `Motion`, `OnLateFrame`, `Layout`, end-of-frame routines, destruction.
enum class Phase { Input, Interface, Motion, Layout };

/// Declared at namespace scope by an engine subsystem that has work in every frame.
struct FrameSystem {
    /// Systems of one phase run in the order of their names, so that link order cannot change the game.
    FrameSystem(Phase phase, const char* name, void (*step)());
};

/// Declared at namespace scope beside static state that outlives scenes. `reset` runs when an engine ends, so that
/// the next one in the process (a test, a restart) begins like a new program. Assets and templates end with it.
struct RestartHook {
    explicit RestartHook(void (*reset)());
};

struct EngineSettings {
    std::shared_ptr<ContentIndex> content;
    /// Where saves and the log live; "" keeps the saves in memory.
    std::string dataDir;
    std::uint64_t seed = 1;
};

/// The running game without its window: scene, clock, content and saves. There is one at a time.
class Engine {
public:
    /// Throws `SaveFileInUse` when another copy of the game has the data folder.
    explicit Engine(EngineSettings settings);
    /// Destroys the scene and commits the saves.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// One frame. Throws only `ContentError`, when the scene to be entered is broken.
    void Step(float realSeconds);

    static void RequestQuit();
    /// The game goes on after all, as if the quit had never been asked for.
    static void WithdrawQuit();
    static bool IsQuitRequested();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace sixfold
