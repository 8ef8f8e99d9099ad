#pragma once

#include <optional>

#include "engine/input/input_event.h"

union SDL_Event;

namespace sixfold {

/// The game's form of an SDL event, if it has one. `windowSize` is in the units of SDL's mouse positions, which are
/// larger than pixels on a dense display.
std::optional<InputEvent> TranslateEvent(const SDL_Event& event, Vec2 windowSize);

} // namespace sixfold
