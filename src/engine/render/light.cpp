/*
 * Registers Light as a component and ties the name of each of its settings to the member that
 * holds it, through the schema.
 */
#include "engine/render/light.h"

#include "engine/data/schema.h"

namespace sixfold {
namespace {
const RegisterComponents<Light> registered;
} // namespace

void Light::Describe(Schema<Light>& schema) {
    schema.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("range", &Light::range)
        .Field("flicker", &Light::flicker);
}

} // namespace sixfold
