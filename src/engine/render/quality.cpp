/*
 * Holds the current quality level for the whole program and puts it back to the default through a
 * restart hook.
 */
#include "engine/render/quality.h"

#include "engine/core/engine.h"
#include "engine/core/lists.h"
#include "engine/core/math.h"

namespace sixfold {
namespace {
int currentLevel = Quality::kDefaultLevel;
const RestartHook restart([] { currentLevel = Quality::kDefaultLevel; });
} // namespace

int Quality::Level() { return currentLevel; }

// With four levels, 7 becomes 3 and -2 becomes 0, so `Current` stays within the table.
void Quality::SetLevel(int level) { currentLevel = Clamp(level, 0, Count(kLevels) - 1); }

} // namespace sixfold
