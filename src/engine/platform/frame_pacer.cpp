#include "engine/platform/frame_pacer.h"

namespace sixfold {

FramePacer::Decision FramePacer::Decide(const Frame& frame) {
    if (frame.input) lastInput_ = frame.now;
    const bool first = !drawn_ || frame.redraw;
    const bool moved = frame.places != places_;
    // Paused, what plays once cannot go on, and only real-time pulses would differ.
    const bool restless = (frame.busy && !frame.paused) || frame.now - lastInput_ < kAfterInput;
    const bool idleMotionDue = !frame.paused && frame.now - lastWorld_ >= kIdleMotionStep;
    const bool looksChanged = frame.looks != looks_ && (restless || idleMotionDue);

    Decision decision;
    decision.world = first || moved || looksChanged;
    decision.interface = decision.world || frame.interface != interface_;
    drawn_ = true;
    if (decision.world) {
        places_ = frame.places;
        looks_ = frame.looks;
        lastWorld_ = frame.now;
    }
    interface_ = frame.interface;
    if (decision.Any()) lastPicture_ = frame.now;
    now_ = frame.now;
    paused_ = frame.paused;
    return decision;
}

double FramePacer::Rest() const {
    const bool still = now_ - lastInput_ >= kAfterInput && now_ - lastPicture_ >= kStillBeforeRest;
    return paused_ && still ? kPausedRest : 0;
}

} // namespace sixfold
