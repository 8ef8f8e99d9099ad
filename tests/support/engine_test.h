#pragma once

#include "engine/core/engine.h"
#include "engine/core/scenes.h"

#include <gtest/gtest.h>

#include <functional>

namespace sixfold {

/// A running engine without a screen, with the game's content, saves in memory and an empty scene.
/// The test fails if a fault was logged; one that expects faults takes them with `Log::TakeFaults`.
class EngineTest : public testing::Test {
protected:
    static constexpr float kFrameTime = 1.0F / 30;

    EngineTest();
    ~EngineTest() override;

    /// Adds entries for this test only.
    void AddContent(std::string yaml);
    /// Enters the scene and runs its first frame.
    void LoadScene(std::string_view name);
    /// Enters a scene whose `children` are given, without indentation, as YAML.
    void LoadObjects(std::string_view children);

    void Step(int frames = 1);
    /// One frame that takes `seconds`, as a hitch of the machine would.
    void StepLong(float seconds);
    void Run(float seconds);
    /// Steps until `done` holds; false if it does not within `seconds`.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, float seconds = 60);

    /// Quits and starts again with the same content and preferences.
    void Restart(std::uint64_t seed = 1);

private:
    std::shared_ptr<ContentIndex> content_;
    std::unique_ptr<Engine> engine_;
    int scenesAdded_ = 0;
};

} // namespace sixfold
