#include "engine/audio/synthesiser.h"

#include <span>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace sixfold {
namespace {

constexpr float kSampleTime = 1.0F / kSampleRate;
constexpr float kVibratoRate = 6;
constexpr float kReleaseTime = 0.01F;
constexpr float kUpperResonance = 1.9F;
constexpr float kFullScale = 32767;

struct Partial {
    float ratio;
    float gain;
};
constexpr Partial kBellPartials[] = {{1, 0.7F}, {2, 0.25F}, {3.01F, 0.12F}, {4.2F, 0.05F}};
constexpr Partial kMetalPartials[] = {{1, 0.5F}, {1.47F, 0.35F}, {2.76F, 0.3F}, {4.07F, 0.2F}};

float Fraction(double cycles) { return float(cycles - std::floor(cycles)); }
float Sine(double cycles) { return std::sin(2 * kPi * Fraction(cycles)); }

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
        const float rate = std::min(2 * kPi * frequency * kSampleTime, kStableLimit);
        low += rate * band;
        band += rate * (input - low - damping * band);
        return *this;
    }
};

/// One note of a layer, a sample at a time.
class Oscillator {
public:
    Oscillator(const SoundLayer& layer, RandomSource& noise) : layer_(layer), noise_(noise) {}

    float Next(float frequency) {
        cycles_ += frequency * kSampleTime;
        const float raw = Raw(frequency);
        if (layer_.cutoff <= 0) return raw;
        if (layer_.wave != Wave::Voice) return second_.Feed(raw, layer_.cutoff, 1.2F).low;
        return first_.Feed(raw, layer_.cutoff, 0.25F).band +
               second_.Feed(raw, layer_.cutoff * kUpperResonance, 0.2F).band / 2;
    }

private:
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
        case Wave::Noise: break;
        }
        // A lower band holds less of the noise's energy, so it is raised to match.
        return first_.Feed(noise_.Range(-1.0F, 1.0F), frequency, 1).band * std::sqrt(kSampleRate / 4.0F / frequency);
    }

    const SoundLayer& layer_;
    RandomSource& noise_;
    double cycles_ = 0;
    Filter first_;
    Filter second_;
};

float Envelope(const SoundLayer& layer, float time) {
    const float left = 1 - InverseLerp(layer.attack, layer.length, time);
    const float edges = Clamp01(time / std::max(layer.attack, kSampleTime)) * Clamp01((layer.length - time) / kReleaseTime);
    const float pulse = layer.tremolo > 0 ? 0.7F + 0.3F * Sine(time * layer.tremolo) : 1;
    return layer.gain * edges * pulse * (layer.hold ? 1 : left * left);
}

void AddNote(std::span<float> samples, const SoundLayer& layer, float semitones, RandomSource& noise) {
    const float pitch = std::max(1.0F, layer.pitch * std::exp2(semitones / 12));
    const float octavesOfGlide = layer.glide > 0 ? std::log2(layer.glide / layer.pitch) : 0;
    const std::size_t count = std::min(samples.size(), std::size_t(std::max(layer.length, 0.0F) * kSampleRate));
    Oscillator oscillator(layer, noise);
    for (std::size_t i = 0; i < count; ++i) {
        const float time = float(i) * kSampleTime;
        float frequency = pitch;
        if (octavesOfGlide != 0) frequency *= std::exp2(octavesOfGlide * time / layer.length);
        if (layer.vibrato > 0) frequency *= 1 + layer.vibrato * Sine(time * kVibratoRate);
        samples[i] += oscillator.Next(frequency) * Envelope(layer, time);
    }
}

} // namespace

std::vector<std::int16_t> Synthesise(const AudioClip& clip) {
    std::vector<float> mix(std::size_t(clip.Length() * kSampleRate));
    RandomSource noise;
    for (const SoundLayer& layer : clip.layers) {
        float start = layer.start;
        for (const float note : layer.notes) {
            const std::size_t first = std::min(mix.size(), std::size_t(std::max(start, 0.0F) * kSampleRate));
            AddNote(std::span(mix).subspan(first), layer, note + clip.transpose, noise);
            start += layer.step;
        }
    }

    float peak = 1e-6F;
    for (const float sample : mix) peak = std::max(peak, std::abs(sample));
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    for (const float sample : mix) samples.push_back(std::int16_t(sample / peak * Clamp01(clip.volume) * kFullScale));
    return samples;
}

} // namespace sixfold
