#pragma once

#include "engine/render/listed.h"

namespace sixfold {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

/// The first enabled directional light is the sun, shining along its forward axis. The four point lights nearest
/// to the view add to it.
class Light final : public Listed<Light> {
public:
    static void Describe(Schema<Light>& schema);

    LightType type = LightType::Directional;
    Color color{1, 0.95F, 0.85F, 1};
    float intensity = 0.7F;
    /// The shadows of things that move. Static scenery always casts its own, which are worked out once.
    LightShadows shadows = LightShadows::Soft;
    float range = 5;
    float flicker = 0; ///< The fraction of a point light's strength that wavers like a flame.
};

} // namespace sixfold
