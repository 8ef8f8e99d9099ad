/*
 * Registers materials as assets, ties their settings to names in the schema, and adds their fields
 * to the fingerprints by which a changed picture is noticed.
 */
#include "engine/render/material.h"

#include "engine/core/fingerprint.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {
const RegisterAssets<Material> registered;
} // namespace

const Material& Material::Plain() {
    // Lives until the program ends, so pointers to it stay good.
    static const Material plain;
    return plain;
}

void Material::Describe(Schema<Material>& schema) {
    schema.Field("shader", &Material::shader)
        .Field("color", &Material::color)
        .Field("tint", &Material::tint)
        .Field("emission", &Material::emission)
        .Field("texture", &Material::texture)
        .Field("pavingTexture", &Material::pavingTexture)
        .Field("textureSize", &Material::textureSize)
        .Field("textureOffset", &Material::textureOffset)
        .Field("pulse", &Material::pulse)
        .Field("order", &Material::order)
        .Field("overEverything", &Material::overEverything);
}

// A new field that the drawing reads must be added here too, or a view record would take the
// changed material for the old one and leave its pixels as they were.
void Material::AddTo(Fingerprint& print) const {
    print.Add(shader);
    for (const Color each : {color, tint, emission}) print.Add(each);
    print.Add(texture);
    print.Add(pavingTexture);
    print.Add(textureSize);
    print.Add(textureOffset);
    print.Add(pulse);
    print.Add(order);
    print.Add(overEverything);
}

} // namespace sixfold
