#pragma once

#include "engine/core/scenes.h"

namespace sixfold {

/// Carries out what `Scenes` is asked for. Internal to the engine.
class SceneDirector {
public:
    /// Called between frames: moves a background load on, and enters the requested scene once it is ready.
    static void Advance();
    static void Reset();
};

} // namespace sixfold
