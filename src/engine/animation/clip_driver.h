#pragma once

#include <optional>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"

namespace sixfold {

/// What the clip player and the animator share: clips in layers that fade into one another and call their events.
/// It only keeps time; a `Figure` on the same object asks for `Samples` when it is drawn.
class ClipDriver : public Component {
public:
    /// What shows now, lowest first.
    virtual std::vector<ClipSample> Samples() const;
    /// Whether some driver, in this frame, played a clip that does not loop or faded one clip into another: a
    /// motion that must be seen whole, unlike a figure breathing.
    static bool AnyInMotion();

protected:
    struct Track {
        Asset<AnimationClip> clip;
        int layer = 0;
        bool loop = false;
        float speed = 1;
        float time = 0;
        float weight = 1;
        float fadeRate = 0;
        /// Ended, stopped or replaced: it may still show, but calls no events.
        bool over = false;
    };

    /// Fades a track in over the others of its layer.
    void Begin(Track track, float fadeTime);
    /// Fades out the tracks of one layer, or of all.
    void End(std::optional<int> layer, float fadeTime);
    /// The track of a layer that is not over, or null.
    const Track* Playing(int layer) const;
    const std::vector<Track>& Tracks() const { return tracks_; }
    void Advance(float seconds);

private:
    void DropHiddenTracks();
    void CallEvent(const std::string& name);

    std::vector<Track> tracks_;
    static inline std::int64_t lastFrameInMotion_ = -1;
};

} // namespace sixfold
