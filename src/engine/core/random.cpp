/*
 * Each draw advances a 64-bit state by a fixed step and scrambles a copy of it, so the seed and
 * the number of draws fix the whole sequence.
 */
#include "engine/core/random.h"

namespace sixfold {

// The SplitMix64 generator.
std::uint64_t RandomSource::Next() {
    state_ += 0x9E3779B97F4A7C15U;
    std::uint64_t mixed = state_;
    mixed = (mixed ^ (mixed >> 30U)) * 0xBF58476D1CE4E5B9U;
    mixed = (mixed ^ (mixed >> 27U)) * 0x94D049BB133111EBU;
    return mixed ^ (mixed >> 31U);
}

int RandomSource::Range(int from, int to) {
    if (to <= from) return from;
    // Widened first because the span of two ints can overflow an int. Range(-2, 3) has 5 choices,
    // giving -2 to 2.
    const auto choices = static_cast<std::uint64_t>(std::int64_t{to} - from);
    return static_cast<int>(from + static_cast<std::int64_t>(Next() % choices));
}

float RandomSource::Range(float from, float to) { return from + (to - from) * Value(); }

float RandomSource::Value() {
    constexpr std::uint64_t kLargest = (1U << 24U) - 1; // A float holds 24 bits exactly.
    return static_cast<float>(Next() & kLargest) / static_cast<float>(kLargest);
}

} // namespace sixfold
