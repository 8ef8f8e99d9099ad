#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

struct Mix_Chunk;

namespace sixfold {

/// One sound on the device. A handle that has outlived its sound does nothing.
struct AudioChannel {
    int index = -1;
    std::uint64_t serial = 0;
};

/// While one exists, sources are heard. Without one, or on a machine that has no sound, they only keep time.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Null while the game is silent.
    static AudioDevice* Current() { return current_; }

    AudioChannel Play(const AudioClip& clip, float volume, bool loop);
    void SetVolume(AudioChannel channel, float volume);
    void Stop(AudioChannel channel);

private:
    struct Recording {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    bool Holds(AudioChannel channel) const;

    static inline AudioDevice* current_ = nullptr;
    std::map<std::string, Recording> recordings_;
    std::vector<std::uint64_t> serials_;
    std::uint64_t lastSerial_ = 0;
};

} // namespace sixfold
