#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace sixfold {

/// One sound on the device; 0 for none. A handle that has outlived its sound does nothing.
using AudioChannel = std::uint64_t;

/// While one exists, sources are heard. Without one, or on a machine that has no sound, they only keep time.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Null while the game is silent.
    static AudioDevice* Current() { return current_; }

    /// Effects sound together. A score takes the place of any other for as long as it plays.
    AudioChannel Play(const AudioClip& clip, float volume, bool loop);
    void SetVolume(AudioChannel channel, float volume);
    void Stop(AudioChannel channel);

private:
    struct Mix;

    static inline AudioDevice* current_ = nullptr;
    std::unique_ptr<Mix> mix_;
    AudioChannel lastChannel_ = 0;
};

} // namespace sixfold
