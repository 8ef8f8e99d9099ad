#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/data/asset.h"

namespace sixfold {

class Fingerprint;
template <class T> class Schema;

enum class Shader {
    Lit,      ///< Takes light and shadow; see-through only when the material's colour is.
    Unlit,    ///< Blended by alpha, for highlights and markers.
    Additive, ///< Adds light; the only shader that reads `tint`.
};

/// A painted light-and-dark pattern that repeats over the ground plane.
enum class Pattern { None, Grass, Dirt, Cobbles, Flagstones, Sand, Snow, Plates, Planks, Cracks, Ripples };

/// How a mesh's own colours reach the screen (`material Name:`).
struct Material {
    static constexpr std::string_view kKind = "material";
    static void Describe(Schema<Material>& schema);
    /// Lit, and true to the mesh's colours.
    static const Material& Plain();
    /// Takes in everything that the drawing reads, which is every field but the name.
    void AddTo(Fingerprint& print) const;

    std::string name;
    Shader shader = Shader::Lit;
    Color color = kWhite;          ///< Multiplies the mesh's colours.
    Color tint = kWhite;           ///< Multiplies them again under the additive shader.
    Color emission = kTransparent; ///< Added after lighting, for a flash.
    Pattern texture = Pattern::None;
    Pattern pavingTexture = Pattern::None;
    float textureSize = 4; ///< World units covered by one repeat of the pattern.
    Vec2 textureOffset;
    float pulse = 0;             ///< Unlit and additive: the fraction of its strength that swells and fades.
    int order = 0;               ///< See-through things draw from low to high; decals use -10 and particles 10.
    bool overEverything = false; ///< Unlit and additive: not hidden by what stands in front.
};

} // namespace sixfold
