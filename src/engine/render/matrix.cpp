/*
 * Builds and combines the matrices that take points from a mesh to the world and on to the screen,
 * and tests boxes against a projection. Points are moved by the first three rows, while Divisor
 * reads the fourth, so callers divide for themselves.
 */
#include "engine/render/matrix.h"

namespace sixfold {
namespace {

Mat4 FromColumns(Vec3 x, Vec3 y, Vec3 z, Vec3 origin) {
    return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1}};
}

} // namespace

Mat4 Mat4::From(const Pose& pose) {
    return FromColumns(pose.rotation * kRight * pose.scale.x, pose.rotation * kUp * pose.scale.y,
                       pose.rotation * kForward * pose.scale.z, pose.position);
}

// The turned, negated position makes a point p come out as the inverse rotation of p - position.
Mat4 Mat4::View(Vec3 position, Quat rotation) { return From({rotation.Inverse() * -position, rotation.Inverse()}); }

Mat4 Mat4::Perspective(float fieldOfView, float aspect, float nearClip, float farClip) {
    const float zoom = 1 / std::tan(fieldOfView * kDegToRad / 2);
    const float range = farClip - nearClip;
    // The 1 passes depth on as the divisor. With near 1 and far 3 the depth terms are 2 and -3, so
    // depth 1 gives -1 / 1 = -1 and depth 3 gives 3 / 3 = 1.
    return {{zoom / aspect, 0, 0, 0, 0, zoom, 0, 0, 0, 0, (farClip + nearClip) / range, 1, 0, 0,
             -2 * farClip * nearClip / range, 0}};
}

Mat4 Mat4::Orthographic(Vec3 halfSize) { return From({.scale = {1 / halfSize.x, 1 / halfSize.y, 1 / halfSize.z}}); }

Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 product;
    for (std::size_t column = 0; column < 4; ++column) {
        const float* in = &other.m[column * 4];
        for (std::size_t row = 0; row < 4; ++row) {
            product.m[column * 4 + row] =
                m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
        }
    }
    return product;
}

Mat4 Mat4::ForNormals() const {
    const Vec3 x = Column(0), y = Column(1), z = Column(2);
    // Dividing by the signed volume keeps normals facing outwards under a mirroring matrix. It
    // must not be zero, so no axis may be scaled to nothing.
    const float scale = 1 / Dot(Cross(x, y), z);
    return FromColumns(Cross(y, z) * scale, Cross(z, x) * scale, Cross(x, y) * scale, {});
}

void Bounds::Add(Vec3 point) {
    min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
}

bool Bounds::MayShow(const Mat4& projection) const {
    // One bit for each side of the view that every corner so far is beyond.
    unsigned allBeyond = ~0U;
    for (unsigned corner = 0; corner < 8; ++corner) {
        const Vec3 point{corner & 1U ? max.x : min.x, corner & 2U ? max.y : min.y, corner & 4U ? max.z : min.z};
        const Vec3 p = projection.Point(point);
        const float w = projection.Divisor(point);
        unsigned beyond = 0;
        // Comparing with w instead of dividing by it also works for corners behind the eye.
        for (const float along : {p.x, -p.x, p.y, -p.y, p.z, -p.z}) beyond = beyond << 1U | (along > w ? 1U : 0U);
        allBeyond &= beyond;
    }
    // A box that is out of sight past a corner of the view may still pass, as no single side has
    // all eight corners beyond it.
    return allBeyond == 0;
}

} // namespace sixfold
