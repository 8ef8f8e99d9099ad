#pragma once

#include "engine/core/math.h"
#include "engine/render/sprite_shape.h"
#include "engine/render/texture.h"

namespace sixfold {

/// One texture with every `SpriteShape`, each painted when first asked for. Its colours are multiplied by alpha.
class SpriteAtlas {
public:
    static const Texture& GetTexture();
    /// Where a point of the sprite is in the texture; the sprite spans -1 to 1, with y up.
    static Vec2 Place(SpriteShape shape, Vec2 point);
};

} // namespace sixfold
