/*
 * Renders a sound clip to 16-bit samples. The notes of all layers are summed into one
 * floating-point mix, echo is added, whatever runs past the clip's length is folded into its
 * start, and only then is the whole scaled to its volume. The steps depend on that order: the fold
 * must carry the echo along, and the gain must be measured on the finished mix. Levels inside the
 * layers therefore matter only relative to each other.
 */
#include "engine/audio/synthesiser.h"

#include <span>

#include "engine/core/lists.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace sixfold {
namespace {

constexpr float kSampleTime = 1.0F / kSampleRate;
constexpr float kVibratoRate = 6;
constexpr float kReleaseTime = 0.01F;
/// A higher voice comes from a smaller throat, whose resonances rise by this share of the interval.
constexpr float kThroatShare = 0.3F;

struct Partial {
    float ratio;
    float gain;
};
constexpr Partial kBellPartials[] = {{1, 0.7F}, {2, 0.25F}, {3.01F, 0.12F}, {4.2F, 0.05F}};
constexpr Partial kMetalPartials[] = {{1, 0.5F}, {1.47F, 0.35F}, {2.76F, 0.3F}, {4.07F, 0.2F}};

// The whole cycles are taken off while still in double precision; a float would lose the phase as
// a long note counts up.
float Fraction(double cycles) { return float(cycles - std::floor(cycles)); }
float Sine(double cycles) { return std::sin(2 * kPi * Fraction(cycles)); }

// Needs the full count of cycles, not its fraction: a partial at 3.01 times the pitch would jump
// each time the fraction wrapped.
float Chime(std::span<const Partial> partials, double cycles) {
    float sum = 0;
    for (const Partial partial : partials) sum += Sine(cycles * partial.ratio) * partial.gain;
    return sum;
}

/// A two-pole filter that gives both the band around a frequency and all below it.
struct Filter {
    float low = 0;
    float band = 0;

    Filter& Feed(float input, float frequency, float damping) {
        constexpr float kStableLimit = 0.9F;
        // Too high a rate makes the feedback overshoot and grow with every sample. The limit is
        // reached at about a seventh of the sample rate, and higher frequencies are filtered as if
        // they lay there.
        const float rate = std::min(2 * kPi * frequency * kSampleTime, kStableLimit);
        // The band below has to use this new value of `low`; with the old one a lightly damped
        // filter could swell instead of settling.
        low += rate * band;
        band += rate * (input - low - damping * band);
        return *this;
    }
};

/// One note of a layer, a sample at a time.
class Oscillator {
public:
    /// `throat` moves the resonances by itself; `semitones` moves them a share of the way with the pitch.
    Oscillator(const SoundLayer& layer, float semitones, float throat, RandomSource& noise)
        : layer_(layer), cutoff_(layer.cutoff * std::exp2(throat / 12)),
          throat_(std::exp2((semitones * kThroatShare + throat) / 12)), noise_(noise) {}

    float Next(float frequency) {
        if (layer_.wave == Wave::Voice) return Speak(frequency);
        // Adding up cycles keeps the wave unbroken while glide and vibrato change the frequency;
        // time multiplied by frequency would make the phase leap.
        cycles_ += frequency * kSampleTime;
        const float raw = Raw(frequency);
        // A cutoff of 0 means no filter. The second filter serves here because Raw may be using
        // the first to shape noise, and a filter's state can follow only one signal.
        return cutoff_ > 0 ? second_.Feed(raw, cutoff_, 1.2F).low : raw;
    }

private:
    /// A steady buzz sounds like a machine; an unsteady pitch, breath and a soft top make it a living thing.
    float Speak(float frequency) {
        constexpr float kWaverRate = 35;
        constexpr float kWaverDepth = 0.7F;
        constexpr float kBreath = 0.45F;
        constexpr float kSoftTop = 2400;
        // One random value serves twice: smoothed it sways the pitch, and as it is it adds breath
        // to the buzz.
        const float breath = noise_.Range(-1.0F, 1.0F);
        cycles_ += frequency * (1 + kWaverDepth * waver_.Feed(breath, kWaverRate, 1.4F).low) * kSampleTime;
        const float source = Raw(frequency) + kBreath * breath;
        // Two resonances make the vowel. With a cutoff of 800 they lie at 800 and 1270 before the
        // throat moves them; the light damping is what makes them ring.
        const float vowel = first_.Feed(source, layer_.cutoff * throat_, 0.35F).low +
                            second_.Feed(source, (layer_.cutoff * 0.9F + 550) * throat_, 0.22F).band * 0.6F;
        return top_.Feed(vowel, kSoftTop * throat_, 1.4F).low / 2;
    }

    float Raw(float frequency) {
        const float phase = Fraction(cycles_);
        switch (layer_.wave) {
        case Wave::Sine: return Sine(cycles_);
        case Wave::Triangle: return 4 * std::abs(phase - 0.5F) - 1;
        case Wave::Saw:
        case Wave::Voice: return 2 * phase - 1;
        case Wave::Square: return phase < 0.5F ? 1.0F : -1.0F;
        case Wave::Bell: return Chime(kBellPartials, cycles_);
        case Wave::Metal: return Chime(kMetalPartials, cycles_);
        // Noise has no cycle to follow, so the pitch sets the middle of its band. The gain below
        // is 1 at a quarter of the sample rate and 5 at a hundredth of it.
        case Wave::Noise: break;
        }
        // A lower band holds less of the noise's energy, so it is raised to match.
        return first_.Feed(noise_.Range(-1.0F, 1.0F), frequency, 1).band * std::sqrt(kSampleRate / 4.0F / frequency);
    }

    // Held by reference, like the noise source, so both must outlive the oscillator.
    const SoundLayer& layer_;
    float cutoff_;
    float throat_;
    RandomSource& noise_;
    double cycles_ = 0;
    Filter first_;
    Filter second_;
    Filter top_;
    Filter waver_;
};

float Envelope(const SoundLayer& layer, float time) {
    // Falls from 1 at the end of the attack to 0 at the end of the note. Squared below, it is down
    // to a quarter halfway, unless the layer holds its level.
    const float left = 1 - InverseLerp(layer.attack, layer.length, time);
    const float edges =
        Clamp01(time / std::max(layer.attack, kSampleTime)) * Clamp01((layer.length - time) / kReleaseTime);
    // Swings between 0.4 and 1, `tremolo` times a second.
    const float pulse = layer.tremolo > 0 ? 0.7F + 0.3F * Sine(time * layer.tremolo) : 1;
    return layer.gain * edges * pulse * (layer.hold ? 1 : left * left);
}

void AddNote(std::span<float> samples, const SoundLayer& layer, float semitones, float throat, float strength,
             RandomSource& noise) {
    const float pitch = std::max(1.0F, layer.pitch * std::exp2(semitones / 12));
    // Measured from the layer's own pitch, so transposing moves both ends of the glide: 400 to
    // 200, played an octave up, runs from 800 to 400.
    const float octavesOfGlide = layer.glide > 0 ? std::log2(layer.glide / layer.pitch) : 0;
    const std::size_t count = std::min(samples.size(), std::size_t(std::max(layer.length, 0.0F) * kSampleRate));
    Oscillator oscillator(layer, semitones, throat, noise);
    for (std::size_t i = 0; i < count; ++i) {
        const float time = float(i) * kSampleTime;
        float frequency = pitch;
        if (octavesOfGlide != 0) frequency *= std::exp2(octavesOfGlide * time / layer.length);
        if (layer.vibrato > 0) frequency *= 1 + layer.vibrato * Sine(time * kVibratoRate);
        samples[i] += oscillator.Next(frequency) * Envelope(layer, time) * strength;
    }
}

std::size_t SampleAt(float seconds) { return std::size_t(std::max(seconds, 0.0F) * kSampleRate); }

void AddLayer(std::span<float> mix, const SoundLayer& layer, const AudioClip& clip, RandomSource& noise) {
    constexpr float kScatteredSemitones = 3;
    // Each call draws afresh, so a note's time, pitch and strength stray independently. Without
    // scatter it gives 0.
    const auto stray = [&] { return layer.scatter * noise.Range(0.0F, 1.0F); };
    for (int index = 0; index < Count(layer.notes) * layer.times; ++index) {
        // Notes stray early, never late, so the last is not cut short.
        const float start = layer.start + layer.step * std::max(float(index) - stray(), 0.0F);
        const float semitones =
            layer.notes[index % Count(layer.notes)] + clip.transpose + kScatteredSemitones * stray();
        const float strength = 1 - stray();
        // The offset is held to the size of the mix, as a subspan may not begin past the end; a
        // note that starts too late adds nothing.
        AddNote(mix.subspan(std::min(mix.size(), SampleAt(start))), layer, semitones, clip.throat, strength, noise);
    }
}

/// Reflections between several pairs of walls, duller each time and gone after `seconds`.
void AddEcho(std::vector<float>& mix, float seconds) {
    constexpr float kWallDelays[] = {0.0237F, 0.0297F, 0.0371F, 0.0411F, 0.0437F, 0.0533F};
    constexpr float kFinalLevel = 0.005F;
    constexpr float kWetness = 0.11F;
    constexpr float kBrightness = 0.45F;
    // Every pair of walls is fed from this copy. Fed from the mix, each would also echo the
    // reflections of those before it.
    const std::vector<float> dry = mix;
    for (const float delay : kWallDelays) {
        // Sound that crosses in 0.0237 seconds makes 20 trips in 0.474, so each trip keeps 0.77 of
        // the level to end at 0.005. `seconds` must be above 0.
        const float feedback = std::pow(kFinalLevel, delay / seconds);
        std::vector<float> inFlight(SampleAt(delay));
        float reflected = 0;
        for (std::size_t i = 0; i < mix.size(); ++i) {
            // The slot holds what was sent one delay ago, so it must be read before it is
            // overwritten with what is sent now.
            float& arriving = inFlight[i % inFlight.size()];
            reflected += (arriving - reflected) * kBrightness;
            mix[i] += reflected * kWetness;
            arriving = dry[i] + reflected * feedback;
        }
    }
}

/// Blends all that lies past `length` into the start, at an even power.
void JoinEnds(std::vector<float>& mix, std::size_t length) {
    // The mix must be at least `length` long, or the unsigned difference would wrap round. With
    // nothing past it, the loop is skipped and the mix stays as it is.
    const std::size_t overlap = std::min(mix.size() - length, length);
    for (std::size_t i = 0; i < overlap; ++i) {
        const float share = float(i) / float(overlap);
        // The first sample comes wholly from just past the end, so it carries on from the last one
        // when the clip loops. Halfway, both weigh 0.71 and their squares still sum to 1.
        mix[i] = mix[i] * std::sqrt(share) + mix[length + i] * std::sqrt(1 - share);
    }
    mix.resize(length);
}

/// The strength of the loudest moment as an ear has it: a rumble counts for less and a hiss for more.
float Loudness(const std::vector<float>& mix) {
    constexpr float kMoment = 0.1F;
    constexpr float kRumble = 140;
    constexpr float kPiercing = 3200;
    Filter rumble;
    Filter piercing;
    float power = 0;
    float most = 0;
    for (const float sample : mix) {
        rumble.Feed(sample, kRumble, 1.4F);
        const float heard = sample - rumble.low - 1.4F * rumble.band + piercing.Feed(sample, kPiercing, 1).band;
        // A running mean over about a tenth of a second, so a brief click counts for less than a
        // lasting tone of the same height.
        power += (heard * heard - power) * kSampleTime / kMoment;
        most = std::max(most, power);
    }
    return std::sqrt(most);
}

float GainFor(const std::vector<float>& mix, float volume) {
    constexpr float kLoudnessAtFullVolume = 0.25F;
    constexpr float kHighestPeak = 0.85F;
    constexpr float kSilence = 1e-6F;
    float peak = kSilence;
    for (const float sample : mix) peak = std::max(peak, std::abs(sample));
    // The smaller gain wins: at full volume a loudness of 0.1 asks for 2.5, but a peak of 0.5
    // allows only 1.7. The floor for silence keeps both divisions finite.
    return std::min(Clamp01(volume) * kLoudnessAtFullVolume / std::max(Loudness(mix), kSilence), kHighestPeak / peak);
}

} // namespace

std::vector<std::int16_t> Synthesise(const AudioClip& clip) {
    std::vector<float> mix(SampleAt(clip.Length() + (clip.seamless ? AudioClip::kLoopOverlap : 0)));
    RandomSource noise;
    for (const SoundLayer& layer : clip.layers) AddLayer(mix, layer, clip, noise);
    if (clip.echo > 0) AddEcho(mix, clip.echo);
    JoinEnds(mix, SampleAt(clip.Length()));

    const float gain = GainFor(mix, clip.volume) * kFullScale;
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    for (const float sample : mix) samples.push_back(std::int16_t(sample * gain));
    return samples;
}

} // namespace sixfold
