/*
 * Plays clips by name, either at once or from a queue. Find turns a name into a track, Start hands
 * it to the driver's Begin, and OnFrame feeds queued tracks in when nothing that ends is still
 * playing. Playing and queued tracks are copies, so removing a clip from the holder does not stop
 * them.
 */
#include "engine/animation/clip_animation.h"

#include "engine/core/clock.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {
/// Spares a stopped figure the jump back to its stance.
constexpr float kStopTime = 0.15F;
const RegisterComponents<ClipAnimation> registered;
} // namespace

void ClipAnimation::Describe(Schema<ClipAnimation>& schema) {
    schema.Field("clips", &ClipAnimation::clips)
        .Field("startClip", &ClipAnimation::startClip)
        .Handler("Play", &ClipAnimation::Play);
}

void ClipAnimation::OnStart() {
    // A clip that was started before this point is not replaced by the start clip.
    if (startClip && !IsPlaying()) Begin({.clip = startClip, .loop = startClip->loop}, 0);
}

void ClipAnimation::OnFrame() {
    Advance(Clock::DeltaTime());
    const auto willEnd = [](const Track& track) { return !track.over && !track.loop; };
    // Loops do not hold the queue back. With a loop, a strike and another loop queued, the first
    // two start in the same frame and the last waits for the strike to end.
    while (!queue_.empty() && std::ranges::none_of(Tracks(), willEnd)) {
        Start(queue_.front().track, queue_.front().fadeTime);
        queue_.pop_front();
    }
}

void ClipAnimation::AddClip(Asset<AnimationClip> clip, int layer, bool loop, float speed) {
    // Clears the name from `clips` too, so it is held in one place alone.
    RemoveClip(clip->name);
    added_[clip->name] = {.clip = clip, .layer = layer, .loop = loop, .speed = speed};
}

void ClipAnimation::RemoveClip(const std::string& name) {
    added_.erase(name);
    std::erase_if(clips, [&name](Asset<AnimationClip> clip) { return clip && clip->name == name; });
}

void ClipAnimation::RemoveAllClips() {
    Stop();
    clips.clear();
    added_.clear();
}

float ClipAnimation::ClipLength(const std::string& name) const {
    const std::optional<Track> track = Find(name);
    return track ? track->clip->length : 0;
}

bool ClipAnimation::CrossFade(const std::string& name, float fadeTime) {
    const std::optional<Track> track = Find(name);
    if (!track) return false;
    // Done after the name is found, so an unknown name leaves the queue as it was.
    std::erase_if(queue_, [&track](const Queued& queued) { return queued.track.layer == track->layer; });
    Start(*track, fadeTime);
    return true;
}

bool ClipAnimation::PlayQueued(const std::string& name, float fadeTime) {
    const std::optional<Track> track = Find(name);
    if (!track) return false;
    // Asking for the same loop again and again, say in each frame, does not make the queue grow.
    // The answer is still true.
    const bool loopWaits = track->loop && !queue_.empty() && queue_.back().track.clip == track->clip;
    if (!loopWaits) queue_.push_back({*track, fadeTime});
    return true;
}

void ClipAnimation::Stop() {
    queue_.clear();
    End(std::nullopt, kStopTime);
}

bool ClipAnimation::IsPlaying() const { return !std::ranges::all_of(Tracks(), &Track::over); }

bool ClipAnimation::IsPlaying(const std::string& name) const {
    return std::ranges::any_of(Tracks(),
                               [&name](const Track& track) { return !track.over && track.clip->name == name; });
}

std::optional<ClipAnimation::Track> ClipAnimation::Find(const std::string& name) const {
    // An added clip brings its own layer, loop and speed; a listed one gets layer 0, speed 1 and
    // the loop setting of its clip.
    if (const auto added = added_.find(name); added != added_.end()) return added->second;
    for (const Asset<AnimationClip> clip : clips) {
        if (clip && clip->name == name) return Track{.clip = clip, .loop = clip->loop};
    }
    return std::nullopt;
}

void ClipAnimation::Start(const Track& track, float fadeTime) {
    // A loop that is already playing would jump back to its beginning if begun again. A clip that
    // ends does start over.
    if (!track.loop || !IsPlaying(track.clip->name)) Begin(track, fadeTime);
}

} // namespace sixfold
