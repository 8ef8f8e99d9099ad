/*
 * Implements the scalar, vector, quaternion and pose operations that are too long for the header.
 * Angles come in and go out in degrees and become radians only around the trigonometry. Quaternion
 * results are brought back to length 1 by `Normalized`, which lets `Blend` and `FromAxes` work
 * with unscaled parts. Input without a direction gives a zero vector or no turn instead of a
 * division by zero.
 */
#include "engine/core/math.h"

namespace sixfold {
namespace {

constexpr float kTooShort = 1e-5F;

float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

/// `from` and `to` weighted, with `to` taken on the near side.
Quat Blend(Quat from, float fromWeight, Quat to, float toWeight) {
    // A quaternion and its negative are the same rotation, so flipping one weight takes the
    // shorter arc.
    if (Dot(from, to) < 0) toWeight = -toWeight;
    return Quat{from.x * fromWeight + to.x * toWeight, from.y * fromWeight + to.y * toWeight,
                from.z * fromWeight + to.z * toWeight, from.w * fromWeight + to.w * toWeight}
        .Normalized();
}

/// The rotation that takes the axes to these three, which are at right angles and of length 1.
Quat FromAxes(Vec3 right, Vec3 up, Vec3 forward) {
    // Each branch computes the quaternion times four times one of its parts, and normalising
    // removes that factor. The branch is chosen so that this part is not near zero. No turn has
    // trace 3 and gives {0, 0, 0, 4}, hence w = 1.
    const float trace = right.x + up.y + forward.z;
    if (trace > 0) return Quat{up.z - forward.y, forward.x - right.z, right.y - up.x, 1 + trace}.Normalized();
    // A half turn about x has trace -1 and lands here with {4, 0, 0, 0}, hence x = 1.
    if (right.x >= up.y && right.x >= forward.z) {
        return Quat{1 + right.x - up.y - forward.z, right.y + up.x, right.z + forward.x, up.z - forward.y}.Normalized();
    }
    if (up.y > forward.z) {
        return Quat{right.y + up.x, 1 + up.y - right.x - forward.z, up.z + forward.y, forward.x - right.z}.Normalized();
    }
    return Quat{right.z + forward.x, up.z + forward.y, 1 + forward.z - right.x - up.y, right.y - up.x}.Normalized();
}

} // namespace

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.0F, to - from) * maxStep;
}

float Wrap(float value, float length) {
    // For -30 and 360 the floor is -1, which gives 330.
    const float wrapped = value - std::floor(value / length) * length;
    // A tiny negative value can round up to `length` itself, which is outside the range. That
    // case, NaN and a zero length all give 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
    const float turn = Wrap(to - from, 360);
    // From 350 to 10 the turn is 20; from 10 to 350 it is 340, which becomes -20.
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

int RoundToInt(float value) { return TruncateToInt(std::nearbyint(value)); }

int TruncateToInt(float value) {
    constexpr float kLargest = 2147483520.0F; // The last float below 2^31.
    // NaN would pass through `Clamp` unchanged, and casting it to int is undefined.
    return std::isnan(value) ? 0 : static_cast<int>(Clamp(value, -kLargest, kLargest));
}

Vec2 Vec2::Normalized() const {
    const float length = Length();
    return length > kTooShort ? *this / length : Vec2{};
}

Vec3 Vec3::Normalized() const {
    const float length = Length();
    return length > kTooShort ? *this / length : Vec3{};
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = DistanceBetween(from, to);
    // The test for 0 prevents a division by zero when `maxStep` is negative.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

// Needs no unit vectors, and stays accurate for nearly parallel ones, where an arc cosine would
// not.
float AngleBetween(Vec3 a, Vec3 b) { return std::atan2(Cross(a, b).Length(), Dot(a, b)) * kRadToDeg; }

Quat Quat::Euler(float pitch, float yaw, float roll) {
    return AroundAxis(kUp, yaw) * AroundAxis(kRight, pitch) * AroundAxis(kForward, roll);
}

Quat Quat::AroundAxis(Vec3 axis, float angle) {
    const float half = angle * kDegToRad / 2;
    // A quaternion holds half the angle: 90 degrees about y gives y and w of about 0.707.
    const Vec3 part = axis.Normalized() * std::sin(half);
    return {part.x, part.y, part.z, std::cos(half)};
}

Quat Quat::Looking(Vec3 forward, Vec3 up) {
    forward = forward.Normalized();
    if (forward == Vec3{}) return {};
    Vec3 right = Cross(up, forward).Normalized();
    // `up` is zero or parallel to `forward`, so any axis well away from `forward` will do.
    if (right == Vec3{}) right = std::abs(forward.x) < 0.9F ? kRight : kForward;
    const Vec3 trueUp = Cross(forward, right).Normalized();
    // Right is computed anew because the substitute axis need not be at right angles to `forward`.
    return FromAxes(Cross(trueUp, forward), trueUp, forward);
}

Vec3 Quat::EulerAngles() const {
    const auto degrees = [](float opposite, float adjacent) {
        return Wrap(std::atan2(opposite, adjacent) * kRadToDeg, 360);
    };
    const Vec3 right = *this * kRight;
    const Vec3 forward = *this * kForward;
    const float level = Vec2{forward.x, forward.z}.Length();
    const float pitch = degrees(-forward.y, level);
    // Straight up or down, yaw and roll are the same turn: call it yaw.
    if (level < 1e-4F) return {pitch, degrees(-right.z, right.x), 0};
    // The cosine of the pitch scales both arguments of the roll, so it cancels out.
    return {pitch, degrees(forward.x, forward.z), degrees(right.y, (*this * kUp).y)};
}

Quat Quat::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    return length > kTooShort ? Quat{x / length, y / length, z / length, w / length} : Quat{};
}

Quat Lerp(Quat from, Quat to, float t) { return Blend(from, 1 - Clamp01(t), to, Clamp01(t)); }

Quat Slerp(Quat from, Quat to, float t) {
    const float cosine = std::abs(Dot(from, to));
    // For nearly equal rotations both sines approach 0, and the linear blend is as good.
    if (cosine > 0.9995F) return Lerp(from, to, t);
    const float arc = std::acos(cosine);
    // The usual division by the sine of the arc is left out because `Blend` normalises.
    return Blend(from, std::sin(arc * (1 - Clamp01(t))), to, std::sin(arc * Clamp01(t)));
}

float AngleBetween(Quat a, Quat b) {
    const Quat turn = a.Inverse() * b;
    // The absolute value treats a quaternion and its negative alike, so the result is at most 180.
    return 2 * std::atan2(Vec3{turn.x, turn.y, turn.z}.Length(), std::abs(turn.w)) * kRadToDeg;
}

Vec3 Pose::Unapply(Vec3 point) const {
    const auto divide = [](float value, float by) { return by == 0 ? 0 : value / by; };
    // Takes back the steps of `Apply` in reverse: position, rotation, then scale. With position x
    // 1, scale 2 and no turn, x 5 gives 2.
    const Vec3 turned = rotation.Inverse() * (point - position);
    return {divide(turned.x, scale.x), divide(turned.y, scale.y), divide(turned.z, scale.z)};
}

} // namespace sixfold
