#pragma once

#include <array>

#include "engine/core/math.h"

namespace sixfold {

/// A 4 by 4 matrix stored column by column; the default changes nothing. `a * b` applies `b` first.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 From(const Pose& pose);
    /// Takes the world into the space of an eye.
    static Mat4 View(Vec3 position, Quat rotation);
    static Mat4 Perspective(float fieldOfView, float aspect, float nearClip, float farClip);
    /// Takes the box with these half extents around the origin to the unit cube.
    static Mat4 Orthographic(Vec3 halfSize);

    Mat4 operator*(const Mat4& other) const;
    bool operator==(const Mat4&) const = default;

    Vec3 Column(int index) const {
        const auto first = static_cast<std::size_t>(index) * 4;
        return {m[first], m[first + 1], m[first + 2]};
    }
    Vec3 Direction(Vec3 v) const { return Column(0) * v.x + Column(1) * v.y + Column(2) * v.z; }
    Vec3 Point(Vec3 p) const { return Direction(p) + Column(3); }
    /// What a projected point is divided by.
    float Divisor(Vec3 p) const { return m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]; }
    bool Mirrors() const { return Dot(Cross(Column(0), Column(1)), Column(2)) < 0; }
    /// The matrix whose `Direction` keeps normals square to their surfaces, though not of length 1.
    Mat4 ForNormals() const;
};

/// An axis-aligned box, empty until a point is added.
struct Bounds {
    Vec3 min = kOne * 1e30F;
    Vec3 max = kOne * -1e30F;

    void Add(Vec3 point);
    bool Empty() const { return min.x > max.x; }
    Vec3 Centre() const { return (min + max) * 0.5F; }
    Vec3 Size() const { return max - min; }
    /// False only when the box is surely outside what a projection shows.
    bool MayShow(const Mat4& projection) const;
};

/// 0 up to `from`, 1 from `to` on, and eased between. The bounds may be in either order.
constexpr float SmoothRamp(float from, float to, float value) {
    const float t = InverseLerp(from, to, value);
    return t * t * (3 - 2 * t);
}

/// Lighter or darker, with the same alpha.
constexpr Color Shaded(Color color, float shade) { return color * Color{shade, shade, shade, 1}; }

} // namespace sixfold
