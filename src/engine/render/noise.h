#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace sixfold {

constexpr std::uint32_t Scramble(std::uint32_t value) {
    value = (value ^ (value >> 16)) * 0x7feb352dU;
    value = (value ^ (value >> 15)) * 0x846ca68bU;
    return value ^ (value >> 16);
}

/// A number in [0, 1) that depends only on its arguments.
constexpr float Hash01(int x, int y = 0, int seed = 0) {
    const std::uint32_t key = std::uint32_t(x) * 0x9e3779b1U + Scramble(std::uint32_t(y) + std::uint32_t(seed) * 7919U);
    return float(Scramble(key) >> 8) / float(1 << 24);
}

/// Smooth noise in [0, 1] with features about one unit wide. With a `period` it repeats after that many units.
float Noise(Vec2 point, int seed, int period = 0);

/// Three octaves of `Noise`.
float RoughNoise(Vec2 point, int seed, int period = 0);

/// A repeatable run of numbers for art, which must look the same every time and leave the game's sources alone.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(Scramble(seed)) {}

    float Next() { return float(Scramble(state_ += 0x9e3779b9U) >> 8) / float(1 << 24); }
    float Between(float low, float high) { return low + (high - low) * Next(); }
    float Between(Vec2 range) { return Between(range.x, range.y); }
    float Signed() { return Between(-1, 1); }
    Vec3 InCube() { return Vec3{Signed(), Signed(), Signed()}; }
    std::size_t Index(std::size_t count) { return std::size_t(Next() * float(count)) % count; }

private:
    std::uint32_t state_;
};

} // namespace sixfold
