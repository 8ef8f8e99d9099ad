#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/synthesiser.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace sixfold {
namespace {

constexpr int kChannelCount = 48;
constexpr int kBufferSamples = 1024;

int MixerVolume(float volume) { return RoundToInt(Clamp01(volume) * MIX_MAX_VOLUME); }

} // namespace

AudioDevice::AudioDevice() {
    const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                        Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, kBufferSamples, nullptr, 0) == 0;
    if (!opened) {
        Log::Info(std::string("Playing without sound: ") + SDL_GetError());
        return;
    }
    serials_.resize(std::size_t(Mix_AllocateChannels(kChannelCount)));
    current_ = this;
}

AudioDevice::~AudioDevice() {
    if (current_ != this) return;
    current_ = nullptr;
    for (const auto& entry : recordings_) Mix_FreeChunk(entry.second.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioChannel AudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    const int index = Mix_GroupAvailable(-1);
    if (!chunk || index < 0) return {};
    Mix_Volume(index, MixerVolume(volume));
    Mix_PlayChannel(index, chunk, loop ? -1 : 0);
    serials_.at(index) = ++lastSerial_;
    return {index, lastSerial_};
}

void AudioDevice::SetVolume(AudioChannel channel, float volume) {
    if (Holds(channel)) Mix_Volume(channel.index, MixerVolume(volume));
}

void AudioDevice::Stop(AudioChannel channel) {
    if (Holds(channel)) Mix_HaltChannel(channel.index);
}

Mix_Chunk* AudioDevice::ChunkOf(const AudioClip& clip) {
    const auto [entry, isNew] = recordings_.try_emplace(clip.name);
    Recording& recording = entry->second;
    if (!isNew) return recording.chunk;
    recording.samples = Synthesise(clip);
    const auto bytes = Uint32(recording.samples.size() * sizeof(std::int16_t));
    if (bytes > 0) recording.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(recording.samples.data()), bytes);
    return recording.chunk;
}

bool AudioDevice::Holds(AudioChannel channel) const {
    return HasIndex(serials_, channel.index) && serials_[channel.index] == channel.serial;
}

} // namespace sixfold
