#pragma once

#include "engine/audio/audio_source.h"

namespace sixfold {

/// Plays a sound on a source of its own at the effects volume.
class ClipPlayer final : public Component {
public:
    static void Describe(Schema<ClipPlayer>& schema);

    void PlaySound(Asset<AudioClip> clip);

    Ref<AudioSource> aSource;
    Asset<AudioClip> aClip;
    /// Picked from when `aClip` is unset.
    SoundList rndClips;
    bool playOnStart = false;
    bool justSetVolume = false;
    bool dontDisableLoop = false;

private:
    void OnStart() override;
    void PlayStartSound();
};

} // namespace sixfold
