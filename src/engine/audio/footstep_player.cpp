/*
 * Runs a routine that plays one sound of each StepKind per step through the object's AudioSource,
 * then waits for the next step. Pace, ground and volume are read afresh each time, so changes take
 * hold without a restart.
 */
#include "engine/audio/footstep_player.h"

#include "engine/core/lists.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {
constexpr float kSlowestPace = 0.1F;
const RegisterComponents<FootstepPlayer> registered;
} // namespace

void StepKind::Describe(Schema<StepKind>& schema) {
    schema.Field("sounds", &StepKind::sounds).Field("volume", &StepKind::volume);
}

void FootstepPlayer::Describe(Schema<FootstepPlayer>& schema) {
    schema.Field("masterVolume", &FootstepPlayer::masterVolume)
        .Field("stepsPerSecond", &FootstepPlayer::stepsPerSecond)
        .Field("ground", &FootstepPlayer::ground)
        .Field("kinds", &FootstepPlayer::kinds);
}

void FootstepPlayer::Play() {
    if (!IsPlaying()) steps_ = StartRoutine(Steps());
}

Routine FootstepPlayer::Steps() {
    const Ref<AudioSource> source = object().GetOrAdd<AudioSource>();
    // An AudioSource already on the object is reused, so its other sounds move to this group as
    // well.
    source->group = MixerGroup::Movement;
    while (true) {
        for (const auto& entry : kinds) {
            const StepKind& kind = entry.second;
            if (kind.sounds.empty()) continue;
            // With 3 sounds, ground 5 plays the last and ground -1 the first.
            source->PlayOneShot(kind.sounds.at(Clamp(ground, 0, Count(kind.sounds) - 1)), kind.volume * masterVolume);
        }
        // The slowest pace keeps the division finite: a rate of 0 waits 10 seconds.
        co_await Seconds(1 / std::max(stepsPerSecond, kSlowestPace));
    }
}

} // namespace sixfold
