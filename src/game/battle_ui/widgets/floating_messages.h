#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace sixfold {

/// Shows a copy of the label `pattern` in the pattern's place, pushes the older lines of `stack` up, and takes the
/// line away a little after `readingTime`. Start it on the component that owns `stack`, which is oldest first.
Routine FloatMessage(std::vector<Ref<Object>>* stack, Ref<Object> pattern, std::string text, float readingTime);

} // namespace sixfold
