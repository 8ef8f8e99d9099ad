/*
 * Offers static drawing calls whose shorter overloads fill in a default width or colour and
 * forward to a fuller form, down to the one that adds the lines. The class keeps no state between
 * calls. A single mark without a colour is white, while a path without one is shaded point by
 * point.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace sixfold {

/// Level shapes of thin lines, shown for `duration` seconds, for looking into paths and ranges.
class DebugDraw {
public:
    using Path = std::vector<Vec3>;
    // Used by the overloads that take no width, for single marks and paths alike.
    static constexpr float kWidth = 0.5F;

    static void Square(Vec3 point, float width, Color color, float duration) {
        Rect(point, width, width, color, duration);
    }
    static void Square(Vec3 point, Color color, float duration) { Square(point, kWidth, color, duration); }
    static void Square(Vec3 point, float duration) { Square(point, kWhite, duration); }

    static void Cross(Vec3 point, float width, Color color, float duration);
    static void Cross(Vec3 point, Color color, float duration) { Cross(point, kWidth, color, duration); }
    static void Cross(Vec3 point, float duration) { Cross(point, kWhite, duration); }

    // Width runs along kRight and height along kForward, so height is a depth in the level plane,
    // not a vertical measure.
    static void Rect(Vec3 center, float width, float height, Color color, float duration);
    static void Rect(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Color color, float duration);

    // Without a colour the marks go from green at the path's start to red at its end.
    static void PathPointSquare(const Path& p, float width, std::optional<Color> color, float duration);
    // Two plain floats mean width, then duration; a single float is the duration.
    static void PathPointSquare(const Path& p, float width, float duration) {
        PathPointSquare(p, width, std::nullopt, duration);
    }
    // Gives the whole path one colour instead of the shading.
    static void PathPointSquare(const Path& p, Color color, float duration) {
        PathPointSquare(p, kWidth, color, duration);
    }
    static void PathPointSquare(const Path& p, float duration);

    static void PathPointCross(const Path& p, float width, std::optional<Color> color, float duration);
    static void PathPointCross(const Path& p, float width, float duration) {
        PathPointCross(p, width, std::nullopt, duration);
    }
    static void PathPointCross(const Path& p, Color color, float duration) {
        PathPointCross(p, kWidth, color, duration);
    }
    static void PathPointCross(const Path& p, float duration) { PathPointCross(p, kWidth, duration); }
};

} // namespace sixfold
