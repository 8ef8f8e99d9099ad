/*
 * Sums scaled and real time side by side, one frame per `Advance`.
 */
#include "engine/core/clock.h"

namespace sixfold {

void Clock::Advance(float realSeconds) {
    realDeltaTime_ = realSeconds;
    // At scale 0.5, 0.02 real seconds count as 0.01.
    deltaTime_ = realSeconds * timeScale_;
    realTime_ += realDeltaTime_;
    time_ += deltaTime_;
    ++frame_;
}

void Clock::Reset() {
    deltaTime_ = realDeltaTime_ = 0;
    time_ = realTime_ = 0;
    timeScale_ = 1;
    frame_ = 0;
}

} // namespace sixfold
