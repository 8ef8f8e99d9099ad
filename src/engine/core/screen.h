#pragma once

#include "engine/core/math.h"

namespace sixfold {

/// The drawing surface, in pixels. Screen points start at its lower left corner.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vec2 Size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    /// For the platform layer, when the surface changes.
    static void SetSize(int width, int height) {
        width_ = std::max(width, 1);
        height_ = std::max(height, 1);
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

} // namespace sixfold
