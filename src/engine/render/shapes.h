#pragma once

#include <vector>

#include "engine/render/model.h"

namespace sixfold {

/// The bare polygons of one shape, before colour and placing.
struct Solid {
    struct Face {
        std::vector<int> corners; ///< Convex, in front-facing order.
        bool flat = false;        ///< A cap, which keeps its hard edge on a smooth shape.
    };

    std::vector<Vec3> points;
    /// How far each point is on the way to the part's `colorTop`.
    std::vector<float> fade;
    std::vector<Face> faces;
};

Solid MakeSolid(const ModelPart& part);

/// Whether the shape is centred on its origin and `size.y` high.
bool IsSized(Shape shape);

} // namespace sixfold
