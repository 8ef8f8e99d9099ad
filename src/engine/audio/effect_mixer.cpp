/*
 * Plays synthesised recordings as voices that are added to the output buffer. Play starts the
 * synthesis on another thread and queues a Voice, which AddTo advances on the audio thread. The
 * mutex guards `voices_` but not the lookups and insertions in `recordings_`, so Play must stay on
 * one thread. Voices point into that map, whose entries keep their addresses until they are
 * erased.
 */
#include "engine/audio/effect_mixer.h"

#include "engine/audio/synthesiser.h"
#include "engine/core/math.h"

namespace sixfold {
namespace {

/// Recordings longer than this, which take megabytes each, are kept only while they are in use.
constexpr std::size_t kLongestKept = std::size_t(5) * kSampleRate;

// Polls without waiting, so the audio thread is not held up by a synthesis. The future must be
// valid.
bool IsReady(const auto& recording) { return recording.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

} // namespace

void EffectMixer::Play(std::uint64_t id, const AudioClip& clip, float volume, bool loop) {
    // Comes before the lookup below, which may insert an empty future that IsReady must not see,
    // and before the lock, which ForgetIdleAmbience takes itself.
    if (!recordings_.contains(clip.name)) ForgetIdleAmbience();
    Recording& recording = recordings_[clip.name];
    if (!recording.valid()) recording = std::async(std::launch::async, Synthesise, clip);

    const std::scoped_lock lock(mutex_);
    // Six victims of one blast must not cry out as one voice six times as loud.
    const auto isTwin = [&](const Voice& voice) {
        // Position 0 means not yet heard. After a waiting 0.8, a 0.5 is dropped; after a 0.5, an
        // 0.8 still joins in.
        return voice.recording == &recording && voice.position == 0 && !voice.stopping && voice.volume >= volume;
    };
    if (!loop && std::ranges::any_of(voices_, isTwin)) return;
    voices_.push_back({.id = id, .recording = &recording, .volume = volume, .gain = volume, .loop = loop});
}

void EffectMixer::SetVolume(std::uint64_t id, float volume) {
    const std::scoped_lock lock(mutex_);
    const auto voice = std::ranges::find(voices_, id, &Voice::id);
    if (voice != voices_.end()) voice->volume = volume;
}

void EffectMixer::Stop(std::uint64_t id) {
    const std::scoped_lock lock(mutex_);
    const auto voice = std::ranges::find(voices_, id, &Voice::id);
    if (voice != voices_.end()) voice->stopping = true;
}

void EffectMixer::ForgetIdleAmbience() {
    const std::scoped_lock lock(mutex_);
    std::erase_if(recordings_, [this](const auto& entry) {
        const Recording& recording = entry.second;
        // Unfinished recordings stay, as destroying the last future of a std::async call waits for
        // it. Those in use stay because a voice points to them.
        return IsReady(recording) && recording.get().size() > kLongestKept &&
               std::ranges::find(voices_, &recording, &Voice::recording) == voices_.end();
    });
}

void EffectMixer::AddTo(std::span<float> samples) {
    const std::scoped_lock lock(mutex_);
    for (auto voice = voices_.begin(); voice != voices_.end();)
        voice = voice->AddTo(samples) ? voice + 1 : voices_.erase(voice);
}

bool EffectMixer::Voice::AddTo(std::span<float> samples) {
    if (!IsReady(*recording)) return !stopping;
    // The volume may have changed while the recording was being made, so the first buffer starts
    // at the current one without a ramp.
    if (position == 0) gain = volume;
    const std::vector<std::int16_t>& recorded = recording->get();
    const float target = stopping ? 0 : volume;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        if (loop && position == recorded.size()) position = 0;
        // Also ends a loop whose recording is empty, which would otherwise read past its end.
        if (position == recorded.size()) return false;
        const float sample = float(recorded[position++]) * Lerp(gain, target, float(i) / float(samples.size()));
        samples[i] += sample;
        samples[i + 1] += sample;
    }
    gain = target;
    // A stopped voice has just faded to 0 over this buffer and can now be erased.
    return !stopping;
}

} // namespace sixfold
