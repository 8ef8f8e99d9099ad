#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"

namespace sixfold {

struct Score;
template <class T> class Schema;

enum class Wave {
    Sine,
    Triangle,
    Saw,
    Square,
    Noise, ///< A band of noise around the pitch.
    Bell,
    Metal,
    Voice, ///< A breathy throat; `cutoff` is its lowest resonance and picks the vowel: 350 "oo", 700 "ah".
};

/// One ingredient of a sound: a tone that swells and dies away, played once for each of its notes.
struct SoundLayer {
    static void Describe(Schema<SoundLayer>& schema);

    /// When the last note has ended, in seconds from the start of the sound.
    float End() const;

    Wave wave = Wave::Sine;
    float pitch = 440;
    float glide = 0;  ///< The pitch at the end of a note; 0 keeps it level.
    float cutoff = 0; ///< Dulls everything above this frequency; 0 for none.
    float gain = 1;
    float start = 0;
    float attack = 0.003F;
    float length = 0.2F;         ///< Of one note.
    bool hold = false;           ///< Keeps its strength to the end instead of dying away.
    float vibrato = 0;           ///< Depth, as a fraction of the pitch.
    float tremolo = 0;           ///< Pulses per second.
    std::vector<float> notes{0}; ///< Semitones above the pitch, `step` seconds apart.
    float step = 0;
    int times = 1;     ///< How often it goes through its notes.
    float scatter = 0; ///< From 0 to 1: how uneven the notes are in time, pitch and strength.
};

/// A `sound` entry: either the recipe of an effect, which is synthesised when a device first plays it, or a score.
struct AudioClip {
    static constexpr std::string_view kKind = "sound";
    static constexpr float kLoopOverlap = 0.5F;
    static void Describe(Schema<AudioClip>& schema);

    /// In seconds.
    float Length() const;

    std::string name;
    float volume = 0.5F;   ///< How loud it seems: recipes of one volume are evened out to sound alike.
    float transpose = 0;   ///< Semitones, for a variant of another sound.
    float throat = 0;      ///< Semitones by which every `cutoff` moves: below 0 gruffer, above 0 brighter.
    float echo = 0;        ///< Seconds for which it rings on, as in a hall.
    bool seamless = false; ///< For loops: the last `kLoopOverlap` seconds are blended into the start.
    std::vector<SoundLayer> layers;
    std::shared_ptr<Score> score;
};

using SoundList = std::vector<Asset<AudioClip>>;

/// A random entry; none for an empty list.
Asset<AudioClip> PickSound(const SoundList& sounds);

} // namespace sixfold
