#pragma once

#include <vector>

#include "engine/render/listed.h"
#include "engine/render/sprite_shape.h"

namespace sixfold {

/// A ribbon through points of the world, turned towards the camera.
class LineRenderer final : public Listed<LineRenderer> {
public:
    static void Describe(Schema<LineRenderer>& schema);

    /// Adds points as needed to reach `index`.
    void SetPosition(int index, Vec3 position);

    std::vector<Vec3> points;
    bool worldSpace = true;
    float width = 0.05F;
    Color color = kWhite;
    /// The colour of a thinner line down the middle; clear for none.
    Color core = kTransparent;
    SpriteShape sprite = SpriteShape::Beam;
    float additive = 0;
    float jitter = 0; ///< How far the line jumps about, like lightning.
};

/// Thin lines that a developer leaves in the world for a while.
class DebugLines {
public:
    struct Line {
        Vec3 from;
        Vec3 to;
        Color color;
        double until;
    };

    static void Add(Vec3 from, Vec3 to, Color color, float duration);
    /// The lines whose time is not yet up.
    static const std::vector<Line>& Current();
};

} // namespace sixfold
