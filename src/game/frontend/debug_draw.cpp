/*
 * Builds crosses and rectangles out of single timed lines handed to DebugLines, and marks a path
 * by drawing one shape per point. An empty path draws nothing.
 */
#include "game/frontend/debug_draw.h"

#include "engine/core/log.h"
#include "engine/render/line_renderer.h"

namespace sixfold {
namespace {

// Counts from 1, so the last point is fully red: 4 points give red 0.25, 0.5, 0.75 and 1, and a
// lone point is red. The count must not be 0, which holds because the loops below call this only
// for existing points.
Color PathColor(std::size_t index, std::size_t count) {
    const float along = static_cast<float>(index + 1) / static_cast<float>(count);
    return {along, 1 - along, 0, 1};
}

} // namespace

void DebugDraw::Cross(Vec3 point, float width, Color color, float duration) {
    // Width 2 at the origin gives one line from (1, 0, 1) to (-1, 0, -1) and one from (-1, 0, 1)
    // to (1, 0, -1).
    const float half = width / 2;
    for (const Vec3 corner : {Vec3{half, 0, half}, Vec3{-half, 0, half}})
        DebugLines::Add(point + corner, point - corner, color, duration);
}

void DebugDraw::Rect(Vec3 center, float width, float height, Color color, float duration) {
    const Vec3 right = kRight * (width / 2), ahead = kForward * (height / 2);
    Rect(center + right + ahead, center + right - ahead, center - right - ahead, center - right + ahead, color,
         duration);
}

// The corners must follow one another around the edge, or two sides turn into diagonals.
void DebugDraw::Rect(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Color color, float duration) {
    DebugLines::Add(p1, p2, color, duration);
    DebugLines::Add(p2, p3, color, duration);
    DebugLines::Add(p3, p4, color, duration);
    DebugLines::Add(p4, p1, color, duration);
}

void DebugDraw::PathPointSquare(const Path& p, float width, std::optional<Color> color, float duration) {
    for (std::size_t i = 0; i < p.size(); ++i) Square(p[i], width, color.value_or(PathColor(i, p.size())), duration);
}

void DebugDraw::PathPointSquare(const Path& p, float duration) {
    Log::Debug("draw");
    PathPointSquare(p, kWidth, duration);
}

void DebugDraw::PathPointCross(const Path& p, float width, std::optional<Color> color, float duration) {
    for (std::size_t i = 0; i < p.size(); ++i) Cross(p[i], width, color.value_or(PathColor(i, p.size())), duration);
}

} // namespace sixfold
