#pragma once

#include <cstdint>

namespace sixfold {

/// A seeded stream of numbers that is the same on every platform.
class RandomSource {
public:
    explicit constexpr RandomSource(std::uint64_t seed = 0) : state_(seed) {}

    /// Uniform over `from` to `to` - 1. Equal or crossed bounds give `from`.
    int Range(int from, int to);
    /// Uniform over [`from`, `to`].
    float Range(float from, float to);
    /// Uniform over [0, 1].
    float Value();

private:
    std::uint64_t Next();

    std::uint64_t state_;
};

/// One of the game's shared streams.
template <class Purpose> class SharedRandom {
public:
    static void Seed(std::uint64_t seed) { source_ = RandomSource(seed); }
    static int Range(int from, int to) { return source_.Range(from, to); }
    static float Range(float from, float to) { return source_.Range(from, to); }
    static float Value() { return source_.Value(); }
    /// A random entry; throws for an empty list.
    template <class List> static auto Pick(const List& list) {
        return list.at(static_cast<unsigned>(Range(0, static_cast<int>(list.size()))));
    }

private:
    static inline RandomSource source_;
};

/// For everything that decides how the game goes.
using Random = SharedRandom<struct ForRules>;
/// For particles, voices and other decoration, so that skipping them changes no battle.
using Decor = SharedRandom<struct ForDecoration>;

} // namespace sixfold
