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
    return decision;
}

} // namespace sixfold
