#pragma once

#include "engine/render/listed.h"
#include "engine/render/sprite_shape.h"

namespace sixfold {

/// Lays a picture flat on the ground at its object, turned by the object's yaw.
class Projector final : public Listed<Projector> {
public:
    static void Describe(Schema<Projector>& schema);

    SpriteShape sprite = SpriteShape::Glow;
    Color color = kWhite;
    float size = 1;
    float additive = 0;
    float fill = 1; ///< The fraction shown, clockwise from the top.
    int order = -10;
};

} // namespace sixfold
