#pragma once

#include <array>

namespace sixfold {

/// What one quality level pays for.
struct QualityLevel {
    const char* name;
    int samples;       ///< Per pixel, against jagged edges.
    bool smoothEdges;  ///< With one sample, whether jagged edges are softened once the picture is drawn.
    int shadowMapSize; ///< 0: no cast shadows at all.
    bool softShadows;  ///< Whether a light may have `LightShadows::Soft`.
    bool smallScenery; ///< Grass, pebbles and the like.
    float particles;   ///< The share of particles that are emitted.
};

class Quality {
public:
    static constexpr std::array<QualityLevel, 4> kLevels{{
        {"Low", 1, false, 0, false, false, 0.5F},
        {"Medium", 1, true, 2048, false, true, 1},
        {"High", 4, false, 2048, true, true, 1},
        {"Ultra", 4, false, 4096, true, true, 1.4F},
    }};
    static constexpr int kDefaultLevel = 1;

    static int Level();
    /// Clamped to the levels there are.
    static void SetLevel(int level);
    static const QualityLevel& Current() { return kLevels.at(Level()); }
};

} // namespace sixfold
