/*
 * Opens the sound device and produces its final mix. Play sends scores to the MusicDeck and other
 * clips to the EffectMixer, under channel numbers drawn from one counter. The audio thread calls
 * Mix::Finish for each buffer, which shapes the music, adds the effects and limits the sum. The
 * Mix therefore has to exist before the callback is set and outlive its removal.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/effect_mixer.h"
#include "engine/audio/music_deck.h"
#include "engine/audio/synthesiser.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace sixfold {
namespace {

constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;

/// Turns the whole mix down for a moment whenever it would clip.
class Limiter {
public:
    // The gain drops at once and recovers gradually: a sample at twice the ceiling halves it, and
    // 0.25 seconds later it is back to about 0.82. Both sides share one gain, which keeps their
    // balance. kStereo is in the divisor because this runs once for each side's sample.
    float Next(float sample) {
        constexpr float kCeiling = 0.9F * kFullScale;
        constexpr float kRecoverySeconds = 0.25F;
        gain_ += (1 - gain_) / (kRecoverySeconds * kSampleRate * kStereo);
        if (std::abs(sample) * gain_ > kCeiling) gain_ = kCeiling / std::abs(sample);
        return sample * gain_;
    }

private:
    float gain_ = 1;
};

} // namespace

struct AudioDevice::Mix {
    /// Called on the audio thread with a buffer that holds the library's rendering of the music.
    static void Finish(void* self, Uint8* buffer, int bytes) {
        Mix& mix = *static_cast<Mix*>(self);
        const std::span output(reinterpret_cast<std::int16_t*>(buffer), std::size_t(bytes) / sizeof(std::int16_t));
        mix.samples.assign(output.begin(), output.end());
        // Shape scales everything in the buffer, so it has to run while only the music is in
        // there.
        mix.music.Shape(mix.samples);
        mix.effects.AddTo(mix.samples);
        for (std::size_t i = 0; i < output.size(); ++i) output[i] = std::int16_t(mix.limiter.Next(mix.samples[i]));
    }

    MusicDeck music;
    EffectMixer effects;
    Limiter limiter;
    std::vector<float> samples;
};

AudioDevice::AudioDevice() {
    const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                        Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kStereo, kBufferFrames, nullptr, 0) == 0;
    if (!opened) {
        Log::Info(std::string("Playing without sound: ") + SDL_GetError());
        return;
    }
    // Made only after the device is open, because the MusicDeck calls the library as it is
    // constructed.
    mix_ = std::make_unique<Mix>();
    Mix_SetPostMix(&Mix::Finish, mix_.get());
    current_ = this;
}

AudioDevice::~AudioDevice() {
    if (!mix_) return;
    current_ = nullptr;
    // Without our last step the music would sound on at the library's own volume.
    Mix_PauseMusic();
    // From here on the audio thread no longer enters the Mix, which can then be destroyed. That
    // happens before the library closes, since the MusicDeck's loader thread still frees its music
    // through it.
    Mix_SetPostMix(nullptr, nullptr);
    mix_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioChannel AudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    // Counting up first makes 1 the first channel and leaves 0 for none.
    const AudioChannel channel = ++lastChannel_;
    if (clip.score) mix_->music.Play({channel, clip.score, clip.volume, Clamp01(volume), loop});
    else mix_->effects.Play(channel, clip, Clamp01(volume), loop);
    return channel;
}

// Both halves are told, as the number does not show which one has the channel; the other finds no
// match and does nothing.
void AudioDevice::SetVolume(AudioChannel channel, float volume) {
    mix_->music.SetVolume(channel, Clamp01(volume));
    mix_->effects.SetVolume(channel, Clamp01(volume));
}

void AudioDevice::Stop(AudioChannel channel) {
    mix_->music.Stop(channel);
    mix_->effects.Stop(channel);
}

} // namespace sixfold
