/*
 * Keeps the tracks sorted by layer, newest last within a layer, which is the order in which
 * samples are laid over one another. Begin and End merely mark tracks as over and set their fade
 * rates; Advance then moves times and weights, ends finished clips and calls events.
 * DropHiddenTracks follows each of these changes, so the list holds no more than can still show.
 */
#include "engine/animation/clip_driver.h"

#include "engine/core/clock.h"
#include "engine/data/type_info.h"

namespace sixfold {
namespace {

/// How long a clip that has ended takes to give way to the layers below.
constexpr float kFadeOutTime = 0.15F;

/// Adds the events after `from`, up to and including `to`; a loop's second pass begins at its length.
void CollectEvents(const AnimationClip& clip, float from, float to, std::vector<const ClipEvent*>& events) {
    // For a loop of 2 s with an event at 0.5, going from 1.8 to 2.6 finds it in the pass that
    // starts at 2, at 2.5. The length must be above 0 or the loop would not end.
    for (float passStart = 0; passStart < to; passStart += clip.length) {
        for (const ClipEvent& event : clip.events) {
            if (passStart + event.at > from && passStart + event.at <= to) events.push_back(&event);
        }
    }
}

} // namespace

std::vector<ClipSample> ClipDriver::Samples() const {
    std::vector<ClipSample> samples;
    samples.reserve(tracks_.size());
    for (const Track& track : tracks_) samples.push_back({track.clip, track.time, track.weight});
    return samples;
}

void ClipDriver::Begin(Track track, float fadeTime) {
    for (Track& other : tracks_) {
        if (other.layer != track.layer) continue;
        other.over = true;
        // The old tracks keep their weight while the new one grows over them, so the layers below
        // do not shine through during a cross-fade. They go once the new weight reaches 1.
        other.fadeRate = 0;
    }
    track.weight = fadeTime > 0 ? 0 : 1;
    track.fadeRate = fadeTime > 0 ? 1 / fadeTime : 0;
    tracks_.insert(std::ranges::upper_bound(tracks_, track.layer, {}, &Track::layer), track);
    DropHiddenTracks();
}

void ClipDriver::End(std::optional<int> layer, float fadeTime) {
    for (Track& track : tracks_) {
        if (layer && track.layer != *layer) continue;
        track.over = true;
        // A fade of 0.5 s gives a rate of -2 per second. Without a fade the rate must still be
        // negative, since DropHiddenTracks removes a track of weight 0 just when it is fading out.
        track.fadeRate = fadeTime > 0 ? -1 / fadeTime : -1;
        if (fadeTime <= 0) track.weight = 0;
    }
    DropHiddenTracks();
}

const ClipDriver::Track* ClipDriver::Playing(int layer) const {
    // Begin marks the others of its layer as over, so at most one track can match.
    const auto found = std::ranges::find_if(tracks_, [layer](const Track& t) { return t.layer == layer && !t.over; });
    return found == tracks_.end() ? nullptr : &*found;
}

bool ClipDriver::AnyInMotion() { return lastFrameInMotion_ == Clock::Frame(); }

void ClipDriver::Advance(float seconds) {
    std::vector<const ClipEvent*> events;
    std::vector<int> endedLayers;
    for (Track& track : tracks_) {
        const float length = track.clip->length;
        const bool fading = track.fadeRate > 0 ? track.weight < 1 : track.fadeRate < 0 && track.weight > 0;
        // Held by a time scale of 0, a clip keeps its pose however long it has still to play.
        const bool playing = !track.loop && track.time < length && seconds * track.speed != 0;
        if ((fading && seconds > 0) || playing) lastFrameInMotion_ = Clock::Frame();
        const float reached = track.time + seconds * track.speed;
        // Needs the time from before this step, so it comes ahead of the update below. Tracks that
        // are over still move on, but silently.
        if (!track.over)
            CollectEvents(*track.clip, track.time, track.loop ? reached : std::min(reached, length), events);
        track.time = track.loop ? Wrap(reached, length) : std::min(reached, length);
        track.weight = Clamp01(track.weight + track.fadeRate * seconds);
        if (track.over || track.loop || reached < length) continue;
        track.over = true;
        // A clip that holds is over as well, but keeps its weight and so its last pose.
        if (!track.clip->holds) endedLayers.push_back(track.layer);
    }
    // Left until after the loop, because End erases from the list being walked.
    for (const int layer : endedLayers) End(layer, kFadeOutTime);
    DropHiddenTracks();
    // Last, because a handler may start other clips.
    for (const ClipEvent* event : events) CallEvent(event->call);
}

void ClipDriver::DropHiddenTracks() {
    std::erase_if(tracks_, [](const Track& track) { return track.fadeRate < 0 && track.weight <= 0; });
    // Goes from the top down, and a full track removes the one beneath it in its own layer:
    // weights 0.4, 1, 1 shrink to the last 1 alone. Lower layers stay, as they show again when
    // this one fades.
    for (std::size_t i = tracks_.size(); i-- > 1;) {
        const bool covered = tracks_[i].weight >= 1 && tracks_[i].layer == tracks_[i - 1].layer;
        if (covered) tracks_.erase(tracks_.begin() + std::ptrdiff_t(i - 1));
    }
}

void ClipDriver::CallEvent(const std::string& name) {
    // A handler may destroy this component or change the list, so both conditions are asked again
    // before each step.
    for (std::size_t i = 0; IsAlive() && i < object().Components().size(); ++i) {
        Component& component = *object().Components()[i];
        const TypeInfo* type = ComponentTypes::Of(component);
        const Handler* handler = type ? type->FindHandler(name) : nullptr;
        if (handler && handler->takes == Handler::Takes::Nothing) handler->call(component, {}, object());
    }
}

} // namespace sixfold
