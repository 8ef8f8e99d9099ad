#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Space is left-handed with y up. A positive yaw turns +z towards +x and a positive pitch looks down.
// Angles are in degrees unless a name says otherwise.
namespace sixfold {

inline constexpr float kPi = 3.14159265358979F;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Unlike `std::clamp`, crossed bounds are harmless: the lower one is tested first.
template <class T> constexpr T Clamp(T value, T low, T high) {
    if (value < low) return low;
    return value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0F, 1.0F); }
/// Every `Lerp` clamps `t` to [0, 1].
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
float MoveTowards(float from, float to, float maxStep);
/// `value` wrapped into [0, length).
float Wrap(float value, float length);
/// The shortest signed turn from one angle to another, in [-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
/// Rounds to the nearest integer; halves go to the even neighbour.
int RoundToInt(float value);
/// Truncates toward zero; unlike a cast it is defined for every float.
int TruncateToInt(float value);

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;
    /// Axis 0 is x and axis 1 is y.
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }

    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    /// Component by component.
    constexpr Vec3 operator*(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    /// Zero when the vector is too short to have a direction.
    Vec3 Normalized() const;
};

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kOne{1, 1, 1};

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float DistanceBetween(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline float DistanceBetween(Vec3 a, Vec3 b) { return (a - b).Length(); }
constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * Clamp01(t); }
constexpr Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
float AngleBetween(Vec3 a, Vec3 b);

/// A rotation. `a * b` turns by `b` in the frame of `a`.
struct Quat {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    /// Applies roll (z), then pitch (x), then yaw (y).
    static Quat Euler(float pitch, float yaw, float roll);
    static Quat Euler(Vec3 angles) { return Euler(angles.x, angles.y, angles.z); }
    static Quat AroundAxis(Vec3 axis, float angle);
    /// Turns +z along `forward`; no turn for a zero direction.
    static Quat Looking(Vec3 forward, Vec3 up = kUp);

    /// Pitch, yaw and roll, each in [0, 360).
    Vec3 EulerAngles() const;
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vec3 operator*(Vec3 v) const {
        const Vec3 axis{x, y, z};
        const Vec3 twist = Cross(axis, v) * 2;
        return v + twist * w + Cross(axis, twist);
    }
    constexpr bool operator==(const Quat&) const = default;
};

/// The normalised linear blend, along the shorter arc.
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
float AngleBetween(Quat a, Quat b);

/// Position, rotation and scale.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = kOne;

    constexpr Vec3 Apply(Vec3 point) const { return position + rotation * (point * scale); }
    /// Undoes `Apply`; an axis of scale 0 gives 0.
    Vec3 Unapply(Vec3 point) const;
    /// Where a child with the local pose `child` stands.
    constexpr Pose operator*(const Pose& child) const {
        return {Apply(child.position), rotation * child.rotation, scale * child.scale};
    }
    constexpr bool operator==(const Pose&) const = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction = kForward; ///< Of length 1.

    constexpr Vec3 At(float distance) const { return origin + direction * distance; }
};

/// Axis-aligned, from its corner of least x and y.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        const auto channel = [rgb](unsigned shift) { return static_cast<float>((rgb >> shift) & 0xFFU) / 255; };
        return {channel(16), channel(8), channel(0), alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kTransparent{0, 0, 0, 0};

constexpr Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

} // namespace sixfold
