#pragma once

#include <future>
#include <map>
#include <mutex>
#include <span>

#include "engine/audio/audio_clip.h"

namespace sixfold {

/// Mixes the sounds that are made from recipes. Each is synthesised once, on another thread, and a first playing waits
/// the few milliseconds until it is ready.
class EffectMixer {
public:
    void Play(std::uint64_t id, const AudioClip& clip, float volume, bool loop);
    void SetVolume(std::uint64_t id, float volume);
    void Stop(std::uint64_t id);

    /// For the audio thread: adds the sounds to pairs of left and right.
    void AddTo(std::span<float> samples);

private:
    using Recording = std::shared_future<std::vector<std::int16_t>>;

    struct Voice {
        /// False once it has ended.
        bool AddTo(std::span<float> samples);

        std::uint64_t id = 0;
        const Recording* recording = nullptr;
        float volume = 1;
        float gain = 1; ///< Follows the volume over one buffer, because a jump would click.
        bool loop = false;
        bool stopping = false;
        std::size_t position = 0;
    };

    void ForgetIdleAmbience();

    std::map<std::string, Recording> recordings_;
    std::mutex mutex_;
    std::vector<Voice> voices_;
};

} // namespace sixfold
