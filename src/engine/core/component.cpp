/*
 * Hands enabling and routine starts to the current world.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace sixfold {

void Component::SetEnabled(bool enabled) { World::Current().SetEnabled(*this, enabled); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Life is tested first, so a dead component's `object_` is not read here.
    if (IsAlive() && object_->IsActive()) return World::Current().routines.Start(*this, std::move(routine));
    Log::Warning("a routine was not started because " + object_->Path() + " is inactive");
    return {};
}

} // namespace sixfold
