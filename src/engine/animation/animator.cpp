/*
 * Chooses which clip a figure shows, by triggers and bools, and plays it on layer 0 of the clip
 * driver. A trigger enters a state that plays once; Settle picks among the states without
 * triggers, which loop. Each frame first advances the tracks and then settles if nothing is left
 * playing, so a figure falls back to rest by itself. Both ways end in Enter, which starts the
 * track, records the state and then tells the callbacks.
 */
#include "engine/animation/animator.h"

#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {
const RegisterAssets<AnimatorGraph> registeredAssets;
const RegisterComponents<Animator> registered;
} // namespace

void AnimatorState::Describe(Schema<AnimatorState>& schema) {
    schema.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("blendClip", &AnimatorState::blendClip)
        .Field("blendBy", &AnimatorState::blendBy)
        .Field("triggers", &AnimatorState::triggers)
        .Field("when", &AnimatorState::when)
        .Field("priority", &AnimatorState::priority)
        .Field("fadeTime", &AnimatorState::fadeTime);
}

void AnimatorGraph::Describe(Schema<AnimatorGraph>& schema) { schema.Field("states", &AnimatorGraph::states); }

void AnimatorGraph::AfterRead(const DataNode& node) const {
    for (const AnimatorState& state : states) {
        if (!state.clip) node.Fail("the state '" + state.name + "' has no clip");
    }
}

void Animator::Describe(Schema<Animator>& schema) {
    schema.Field("graph", &Animator::graph).Handler("SetTrigger", &Animator::SetTrigger);
}

void StateCallback::Describe(Schema<StateCallback>& schema) { schema.Field("states", &StateCallback::states); }

void Animator::OnFrame() {
    Advance(Clock::DeltaTime());
    // A resting loop does not run out, so this settles after a triggered clip has reached its end.
    // If that clip holds, Settle is still called but finds the animator busy.
    if (!Playing(0)) Settle();
}

void Animator::SetTrigger(const std::string& name) {
    if (!graph) return;
    for (const AnimatorState& state : graph->states) {
        if (!Contains(state.triggers, name) || !IsAllowed(state)) continue;
        // The first allowed state with this trigger decides alone. If a higher priority blocks it,
        // the trigger is dropped, neither kept for later nor offered to the states further down.
        if (!IsBusyWithMoreThan(state)) Enter(state);
        return;
    }
}

void Animator::SetBool(const std::string& name, bool value) {
    SetFloat(name, value ? 1 : 0);
    Settle();
}

float Animator::GetFloat(const std::string& name) const {
    const auto found = parameters_.find(name);
    return found == parameters_.end() ? 0 : found->second;
}

std::vector<ClipSample> Animator::Samples() const {
    std::vector<ClipSample> samples;
    for (const ClipSample& sample : ClipDriver::Samples()) {
        samples.push_back(sample);
        for (const AnimatorState& state : graph->states) {
            // Matched by clip and not by the current state, so a clip that is fading out keeps its
            // blend as well.
            if (state.clip != sample.clip || !state.blendClip) continue;
            // Both clips run at the same fraction of their lengths: 0.5 s into a clip of 1 s gives
            // 0.4 s into a blend clip of 0.8 s.
            const float time = sample.time / sample.clip->length * state.blendClip->length;
            samples.push_back({state.blendClip, time, sample.weight * Clamp01(GetFloat(state.blendBy))});
        }
    }
    return samples;
}

bool Animator::IsBusyWithMoreThan(const AnimatorState& state) const {
    // A held clip is over once it has ended, so it must count as busy without asking Playing.
    // Otherwise equal priorities do not block: 2 holds off 1, but not another 2.
    return state_ && (state_->clip->holds || (Playing(0) && state_->priority > state.priority));
}

void Animator::Settle() {
    if (!graph) return;
    for (const AnimatorState& state : graph->states) {
        if (!state.triggers.empty() || !IsAllowed(state)) continue;
        const bool triggered = state_ && !state_->triggers.empty();
        // One resting state gives way to another at once. A triggered one is cut short just by a
        // resting state that has a `when` and no lower priority; the plain resting state waits for
        // the clip's end.
        const bool waits = triggered && (IsBusyWithMoreThan(state) || (Playing(0) && state.when.empty()));
        if (&state != state_ && !waits) Enter(state);
        return;
    }
}

void Animator::Enter(const AnimatorState& state) {
    const bool rests = state.triggers.empty();
    // The first loop begins anywhere, so that a row of figures does not breathe in step.
    const float time = rests && !state_ ? Decor::Value() * state.clip->length : 0;
    Begin({.clip = state.clip, .loop = rests, .time = time}, state_ ? state.fadeTime : 0);
    // Set before the callbacks run, so that they see the new state and may set triggers
    // themselves.
    state_ = &state;
    // By index, since a callback may add components to the list under way.
    for (std::size_t i = 0; i < object().Components().size(); ++i) { // NOLINT(modernize-loop-convert)
        auto* callback = dynamic_cast<StateCallback*>(object().Components()[i].get());
        if (callback && Contains(callback->states, state.name)) callback->OnStateEnter();
    }
}

} // namespace sixfold
