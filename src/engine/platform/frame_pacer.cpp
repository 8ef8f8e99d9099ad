#include "engine/platform/frame_pacer.h"

#include <algorithm>

namespace sixfold {
namespace {

/// How much the latest cost of a picture counts against the ones before it, so that one slow picture does not
/// stall idle motion.
constexpr double kCostWeight = 0.25;

} // namespace

FramePacer::Decision FramePacer::Decide(const Frame& frame) {
    if (frame.input) lastInput_ = frame.now;
    const bool first = !drawn_ || frame.redraw;
    const bool moved = frame.places != places_;
    const bool answering = frame.now - lastInput_ < kAfterInput;
    // Paused, what plays once cannot go on and only real-time pulses would differ: what the player does there is
    // answered no faster than idle motion would be drawn, and otherwise the world is left as it was.
    const bool restless = !frame.paused && (frame.busy || answering);
    const bool idleMotionDue =
        frame.paused ? answering && frame.now - lastWorld_ >= kIdleMotionStep : frame.now - lastWorld_ >= IdleStep();
    const bool looksChanged = frame.looks != looks_ && (restless || idleMotionDue);

    Decision decision;
    decision.world = first || moved || looksChanged;
    decision.interface = decision.world || frame.interface != interface_;
    drawn_ = true;
    idlePicture_ = decision.world && !first && !moved && !restless && !frame.paused;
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

void FramePacer::TakeCost(double processorSeconds) {
    if (!idlePicture_) return;
    idlePicture_ = false;
    idleCost_ = idleCost_ == 0 ? processorSeconds : idleCost_ + (processorSeconds - idleCost_) * kCostWeight;
}

double FramePacer::IdleStep() const { return std::max(kIdleMotionStep, idleCost_ / kIdleShare); }

double FramePacer::Rest() const {
    const bool still = now_ - lastInput_ >= kAfterInput && now_ - lastPicture_ >= kStillBeforeRest;
    return paused_ && still ? kPausedRest : 0;
}

} // namespace sixfold
