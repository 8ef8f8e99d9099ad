/*
 * Names the atmosphere's fields for the schema and keeps the mist switch as the count of the scene
 * it was turned off in, so a change of scene brings the mist back without a reset.
 */
#include "engine/render/atmosphere.h"

#include "engine/core/engine.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {
const RegisterComponents<Atmosphere> registered;

/// The scene, by `Scenes::EnteredCount`, whose mist is off.
std::optional<int> sceneWithoutFog;
const RestartHook restart([] { sceneWithoutFog.reset(); });
} // namespace

void Atmosphere::Describe(Schema<Atmosphere>& schema) {
    schema.Field("sky", &Atmosphere::sky)
        .Field("horizon", &Atmosphere::horizon)
        .Field("ambientAbove", &Atmosphere::ambientAbove)
        .Field("ambientBelow", &Atmosphere::ambientBelow)
        .Field("centre", &Atmosphere::centre)
        .Field("shadowRadius", &Atmosphere::shadowRadius)
        .Field("hazeStart", &Atmosphere::hazeStart)
        .Field("hazeEnd", &Atmosphere::hazeEnd)
        .Field("fogColor", &Atmosphere::fogColor)
        .Field("fogStart", &Atmosphere::fogStart)
        .Field("fogEnd", &Atmosphere::fogEnd);
}

void Atmosphere::SetFog(bool on) { sceneWithoutFog = on ? std::nullopt : std::optional(Scenes::EnteredCount()); }

// An empty optional equals no count, so the mist starts on. Switched off at count 3, it is off
// while the count is 3 and on again at 4.
bool Atmosphere::Fog() { return sceneWithoutFog != Scenes::EnteredCount(); }

} // namespace sixfold
