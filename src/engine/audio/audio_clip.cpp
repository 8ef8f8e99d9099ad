/*
 * Describes sound recipes to the schema and works out how long they last. AudioClip::Length takes
 * a score's own length if there is one, and otherwise the latest SoundLayer::End with echo and
 * loop overlap reckoned in.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/score.h"
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {
const RegisterAssets<AudioClip> registered;
} // namespace

void SoundLayer::Describe(Schema<SoundLayer>& schema) {
    schema.Field("wave", &SoundLayer::wave)
        .Field("pitch", &SoundLayer::pitch)
        .Field("glide", &SoundLayer::glide)
        .Field("cutoff", &SoundLayer::cutoff)
        .Field("gain", &SoundLayer::gain)
        .Field("start", &SoundLayer::start)
        .Field("attack", &SoundLayer::attack)
        .Field("length", &SoundLayer::length)
        .Field("hold", &SoundLayer::hold)
        .Field("vibrato", &SoundLayer::vibrato)
        .Field("tremolo", &SoundLayer::tremolo)
        .Field("notes", &SoundLayer::notes)
        .Field("step", &SoundLayer::step)
        .Field("times", &SoundLayer::times)
        .Field("scatter", &SoundLayer::scatter);
}

// The last note starts one step short of notes times rounds: 3 notes played twice, 0.1 apart and
// 0.2 long, end at 0.7. The lower bound of 0 keeps an empty list from counting backwards.
float SoundLayer::End() const { return start + step * float(std::max(Count(notes) * times - 1, 0)) + length; }

void AudioClip::Describe(Schema<AudioClip>& schema) {
    schema.Field("volume", &AudioClip::volume)
        .Field("transpose", &AudioClip::transpose)
        .Field("throat", &AudioClip::throat)
        .Field("echo", &AudioClip::echo)
        .Field("seamless", &AudioClip::seamless)
        .Field("layers", &AudioClip::layers)
        .Field("score", &AudioClip::score);
}

float AudioClip::Length() const {
    if (score) return score->Length();
    float length = 0;
    for (const SoundLayer& layer : layers) length = std::max(length, layer.End());
    // A seamless loop loses the stretch that is blended into its start: layers ending at 4 with an
    // echo of 1 last 4.5 seconds.
    return std::max(length + echo - (seamless ? kLoopOverlap : 0), 0.0F);
}

Asset<AudioClip> PickSound(const SoundList& sounds) { return sounds.empty() ? nullptr : Decor::Pick(sounds); }

} // namespace sixfold
