#pragma once

#include <vector>

#include "engine/render/atmosphere.h"
#include "engine/render/light.h"
#include "engine/render/view.h"

namespace sixfold {

/// All the light and air of one picture.
struct Lighting {
    struct Lamp {
        Vec3 position;
        float range = 1;
        Color color = kBlack;
    };
    static constexpr int kMostLamps = 4;

    /// What the running scene's lights and atmosphere give for a view.
    static Lighting OfScene(const View& view);
    /// A warm key from above the viewer's shoulder, and clear air.
    static Lighting OfStudio(const View& view);

    /// Takes the shadowed part of the world to the unit cube, as the sun sees it.
    Mat4 ToShadowMap() const;

    const Atmosphere* air = nullptr;
    Quat sunRotation = Quat::Euler(50, -35, 0);
    Color sun = Color{0.62F, 0.57F, 0.48F};
    LightShadows shadows = LightShadows::None;
    bool mist = false;
    std::vector<Lamp> lamps;
};

} // namespace sixfold
