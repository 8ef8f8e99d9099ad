#include "engine/render/material.h"

#include "engine/data/schema.h"

namespace sixfold {
namespace {
const RegisterAssets<Material> registered;
} // namespace

const Material& Material::Plain() {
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

} // namespace sixfold
