/*
 * Gathers the sun, the nearest lamps and the air for one picture, from the running lights or from
 * a fixed studio set. Both makers point `air` at something they do not own, and ToShadowMap needs
 * it set.
 */
#include "engine/render/lighting.h"

#include "engine/core/clock.h"
#include "engine/render/noise.h"

namespace sixfold {
namespace {

const Atmosphere& PlainAir() {
    static const Atmosphere plain;
    return plain;
}

Lighting::Lamp LampOf(const Light& light) {
    constexpr double kFlickerSpeed = 9, kFlickerLoop = 4096;
    const Vec3 position = light.object().Position();
    // The remainder keeps the number small, so that a float still holds fine steps after a long
    // run: 1000 seconds give 9000, which becomes 808.
    const float waver =
        Noise({float(std::fmod(Clock::Time() * kFlickerSpeed, kFlickerLoop)), position.x + position.z}, 1);
    return {position, std::max(light.range, 0.01F), Shaded(light.color, light.intensity * (1 - light.flicker * waver))};
}

} // namespace

Lighting Lighting::OfScene(const View& view) {
    Lighting lighting{.air = Atmosphere::FirstRunning(), .mist = Atmosphere::Fog()};
    if (!lighting.air) lighting.air = &PlainAir();

    bool hasSun = false;
    for (const Light* light : Light::Running()) {
        if (light->type == LightType::Point) {
            lighting.lamps.push_back(LampOf(*light));
        } else if (!hasSun) {
            hasSun = true;
            lighting.sunRotation = light->object().Rotation();
            lighting.sun = Shaded(light->color, light->intensity);
            lighting.shadows = light->shadows;
        }
    }
    // Lamps equally far away keep the order they were enabled in, so the cut below picks the same
    // ones each time.
    std::ranges::stable_sort(lighting.lamps, {},
                             [&](const Lamp& lamp) { return DistanceBetween(lamp.position, view.eye); });
    if (Count(lighting.lamps) > kMostLamps) lighting.lamps.resize(kMostLamps);
    return lighting;
}

Lighting Lighting::OfStudio(const View& view) {
    return {.air = &PlainAir(), .sunRotation = view.rotation * Quat::Euler(28, 38, 0), .sun = {0.74F, 0.67F, 0.55F}};
}

Mat4 Lighting::ToShadowMap() const {
    constexpr float kDepthPerRadius = 4;
    const float radius = air->shadowRadius;
    // The box reaches four times further in depth than sideways: a radius of 20 covers 40 by 40 by
    // 160.
    return Mat4::Orthographic({radius, radius, radius * kDepthPerRadius}) * Mat4::View(air->centre, sunRotation);
}

} // namespace sixfold
