#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace sixfold {

/// The buses of the mix; each has a level of its own.
enum class MixerGroup { None, Music, Effects, Voice, Movement };

/// The player's ears. Sounds have no direction or distance.
struct AudioListener {
    /// Scales every source that does not ignore it.
    static inline float volume = 1;
};

/// Plays sounds while its object is active, in real time whatever the time scale.
class AudioSource final : public Component {
public:
    static void Describe(Schema<AudioSource>& schema);

    /// Starts `clip` from its beginning, in place of what `Play` last started.
    void Play();
    /// Plays a sound once, alongside whatever else this source plays.
    void PlayOneShot(Asset<AudioClip> sound, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;
    /// `volume` after the group and the listener.
    float HeardVolume() const;

    Asset<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    /// Plays `clip` whenever the source is enabled.
    bool playOnWake = false;
    bool ignoreListenerVolume = false;
    MixerGroup group = MixerGroup::None;

private:
    struct Sounding {
        AudioChannel channel = 0;
        double endTime = 0;
        float volumeScale = 1;
    };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    Sounding Begin(const AudioClip& sound, float volumeScale, bool looping);
    /// Passes changes of volume on to the device.
    static void UpdateDevice();

    Sounding main_;
    std::vector<Sounding> oneShots_;
    static const FrameSystem system_;
};

} // namespace sixfold
