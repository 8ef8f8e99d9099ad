#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"

namespace sixfold {

template <class T> class Schema;

enum class Wave {
    Sine,
    Triangle,
    Saw,
    Square,
    Noise, ///< A band of noise around the pitch.
    Bell,
    Metal,
    Voice, ///< A buzz through two resonances; `cutoff` is the lower one and picks the vowel.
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
    float length = 0.2F; ///< Of one note.
    bool hold = false;   ///< Keeps its strength to the end instead of dying away.
    float vibrato = 0;   ///< Depth, as a fraction of the pitch.
    float tremolo = 0;   ///< Pulses per second.
    std::vector<float> notes{0}; ///< Semitones above the pitch, `step` seconds apart.
    float step = 0;
};

/// A `sound` entry: the recipe of a sound, which is synthesised when a device first plays it.
struct AudioClip {
    static constexpr std::string_view kKind = "sound";
    static void Describe(Schema<AudioClip>& schema);

    /// In seconds.
    float Length() const;

    std::string name;
    float volume = 0.5F; ///< The height of its loudest sample.
    float transpose = 0; ///< Semitones, for a variant of another sound.
    std::vector<SoundLayer> layers;
};

using SoundList = std::vector<Asset<AudioClip>>;

/// A random entry; none for an empty list.
Asset<AudioClip> PickSound(const SoundList& sounds);

} // namespace sixfold
