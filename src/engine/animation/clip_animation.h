#pragma once

#include <deque>
#include <map>

#include "engine/animation/clip_driver.h"

namespace sixfold {

/// The clip player: plays the clips it holds by name. A clip replaces those of its own layer and covers lower layers
/// while it lasts. A name that it does not hold does nothing and gives false.
class ClipAnimation final : public ClipDriver {
public:
    static void Describe(Schema<ClipAnimation>& schema);

    /// Holds a clip under its own name, replacing one of that name.
    void AddClip(Asset<AnimationClip> clip, int layer, bool loop, float speed = 1);
    void RemoveClip(const std::string& name);
    /// Also stops.
    void RemoveAllClips();
    bool HasClip(const std::string& name) const { return Find(name).has_value(); }
    /// In seconds; 0 for a clip that it does not hold.
    float ClipLength(const std::string& name) const;

    /// Starts a clip at once and forgets those queued on its layer. A loop that is playing just goes on.
    bool Play(const std::string& name) { return CrossFade(name, 0); }
    bool CrossFade(const std::string& name, float fadeTime);
    /// Starts a clip when no clip that ends is playing any more, and after those queued before it.
    bool PlayQueued(const std::string& name, float fadeTime = 0);
    void Stop();

    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;

    /// Held from the start, on layer 0.
    ClipList clips;
    /// Played when the player starts.
    Asset<AnimationClip> startClip;

private:
    struct Queued {
        Track track;
        float fadeTime = 0;
    };

    void OnStart() override;
    void OnFrame() override;
    std::optional<Track> Find(const std::string& name) const;
    void Start(const Track& track, float fadeTime);

    std::map<std::string, Track> added_;
    std::deque<Queued> queue_;
};

} // namespace sixfold
