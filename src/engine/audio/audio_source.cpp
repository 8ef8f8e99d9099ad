/*
 * Keeps track of what each source is playing by the real-time clock, and passes it to the
 * AudioDevice if there is one. Play and PlayOneShot both go through Begin, which notes an end time
 * and enters the source in `heard`. UpdateDevice walks that list to send on the current volumes
 * and drops sources that are gone or have finished. IsPlaying looks only at the end times, so it
 * gives the same answers without a device.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/lists.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {

/// By `MixerGroup`.
constexpr float kGroupLevels[] = {0.9F, 0.8F, 0.9F, 0.9F, 0.8F};

/// The sources that the device may be playing.
std::vector<Ref<AudioSource>> heard;

const RegisterComponents<AudioSource> registered;
const RestartHook restart([] {
    AudioListener::volume = 1;
    heard.clear();
});

} // namespace

const FrameSystem AudioSource::system_(Phase::Layout, "audio", &AudioSource::UpdateDevice);

void AudioSource::Describe(Schema<AudioSource>& schema) {
    schema.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnWake", &AudioSource::playOnWake)
        .Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume)
        .Field("group", &AudioSource::group)
        .Handler("Play", &AudioSource::Play)
        .Handler("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    if (playOnWake) Play();
}

void AudioSource::Play() {
    // The old sound stops even if there is no clip to follow it. Channel 0 is never handed out, so
    // stopping it has no effect.
    if (AudioDevice* device = AudioDevice::Current()) device->Stop(main_.channel);
    main_ = clip && object().IsActive() ? Begin(*clip, 1, loop) : Sounding{};
}

void AudioSource::PlayOneShot(Asset<AudioClip> sound, float volumeScale) {
    if (!sound || !object().IsActive()) return;
    // Shots that have run out are cleared here, which keeps the list from growing with every shot.
    std::erase_if(oneShots_, [](const Sounding& shot) { return shot.endTime <= Clock::RealTime(); });
    oneShots_.push_back(Begin(*sound, volumeScale, false));
}

void AudioSource::Stop() {
    if (AudioDevice* device = AudioDevice::Current()) {
        device->Stop(main_.channel);
        for (const Sounding& shot : oneShots_) device->Stop(shot.channel);
    }
    main_ = {};
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    const auto sounds = [](const Sounding& sounding) { return sounding.endTime > Clock::RealTime(); };
    return sounds(main_) || std::ranges::any_of(oneShots_, sounds);
}

float AudioSource::HeardVolume() const {
    return volume * kGroupLevels[int(group)] * (ignoreListenerVolume ? 1 : AudioListener::volume);
}

AudioSource::Sounding AudioSource::Begin(const AudioClip& sound, float volumeScale, bool looping) {
    // A loop never runs out by itself; only Stop or another Play ends it.
    Sounding sounding{.endTime = Clock::RealTime() + (looping ? kInfinity : sound.Length()),
                      .volumeScale = volumeScale};
    if (AudioDevice* device = AudioDevice::Current()) {
        sounding.channel = device->Play(sound, HeardVolume() * volumeScale, looping);
        if (!Contains(heard, Ref(this))) heard.emplace_back(this);
    }
    return sounding;
}

void AudioSource::UpdateDevice() {
    AudioDevice* device = AudioDevice::Current();
    // Without a device this empties the list, so the loop below never touches a null one.
    std::erase_if(heard, [device](Ref<AudioSource> source) { return !device || !source || !source->IsPlaying(); });
    for (const Ref<AudioSource> source : heard) {
        // The main sound needs no scale of its own, because Play begins it with 1.
        device->SetVolume(source->main_.channel, source->HeardVolume());
        for (const Sounding& shot : source->oneShots_)
            device->SetVolume(shot.channel, source->HeardVolume() * shot.volumeScale);
    }
}

} // namespace sixfold
