/*
 * Finds where a ray enters a sphere, box or prism, and which point of the shape is closest to a
 * given one. Both work in a space whose origin is the shape's centre; `center` is not applied
 * here. `Entry` answers in multiples of `direction`, which need not have unit length, and gives
 * nothing for a ray that starts inside. Box and prism share `RayClip`, which narrows the ray face
 * by face.
 */
#include "engine/physics/collider.h"

#include "engine/core/lists.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/physics/physics.h"

namespace sixfold {
namespace {

const RegisterComponents<SphereCollider, BoxCollider, PrismCollider> registered;

/// Far more than any prism needs to stand for a round obstacle.
constexpr int kMostSides = 64;

/// The stretch of a ray that lies behind every face given so far.
class RayClip {
public:
    RayClip(Vec3 origin, Vec3 direction) : origin_(origin), direction_(direction) {}

    /// Cuts away all that lies farther than `offset` along `normal`.
    void Face(Vec3 normal, float offset) {
        // `outside` is how far the origin lies beyond the face, `approach` how much of that one
        // unit of the ray takes back. From x = 3 along (-1, 0, 0) into a box of size 1, the near
        // face gives entry at 2.5 and the far one exit at 3.5.
        const float outside = Dot(normal, origin_) - offset;
        const float approach = -Dot(normal, direction_);
        if (approach > 0) enter_ = std::max(enter_, outside / approach);
        else if (approach < 0) leave_ = std::min(leave_, outside / approach);
        else if (outside > 0) leave_ = -kInfinity;
    }

    void Slab(Vec3 normal, float thickness) {
        Face(normal, thickness / 2);
        Face(-normal, thickness / 2);
    }

    std::optional<float> Entry() const {
        // A negative entry means that the ray starts inside or has the shape behind it. Entry
        // after exit means that it misses.
        if (enter_ < 0 || enter_ > leave_) return std::nullopt;
        return enter_;
    }

private:
    Vec3 origin_;
    Vec3 direction_;
    float enter_ = -kInfinity;
    float leave_ = kInfinity;
};

float WithinSpan(float value, float span) { return Clamp(value, -span / 2, span / 2); }

} // namespace

void Collider::Describe(Schema<Collider>& schema) { schema.Field("center", &Collider::center); }

void Collider::OnEnable() { Physics::Add(*this); }

void Collider::OnDisable() { Physics::Remove(*this); }

void SphereCollider::Describe(Schema<SphereCollider>& schema) {
    schema.Inherit<Collider>().Field("radius", &SphereCollider::radius);
}

std::optional<float> SphereCollider::Entry(Vec3 origin, Vec3 direction) const {
    const float outside = origin.LengthSquared() - radius * radius;
    const float approach = -Dot(origin, direction);
    // This also turns away a zero direction, whose `approach` is 0, before the division below.
    if (outside < 0 || approach <= 0) return std::nullopt;
    const float discriminant = approach * approach - direction.LengthSquared() * outside;
    if (discriminant < 0) return std::nullopt;
    // The smaller root is the near side. From (0, 0, -3) along (0, 0, 2) with radius 1: `outside`
    // 8, `approach` 6, discriminant 4, so the entry is (6 - 2) / 4 = 1.
    return (approach - std::sqrt(discriminant)) / direction.LengthSquared();
}

Vec3 SphereCollider::ClosestPoint(Vec3 point) const {
    return point.Length() <= radius ? point : point.Normalized() * radius;
}

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
    schema.Inherit<Collider>().Field("size", &BoxCollider::size);
}

std::optional<float> BoxCollider::Entry(Vec3 origin, Vec3 direction) const {
    RayClip clip(origin, direction);
    clip.Slab(kRight, size.x);
    clip.Slab(kUp, size.y);
    clip.Slab(kForward, size.z);
    return clip.Entry();
}

Vec3 BoxCollider::ClosestPoint(Vec3 point) const {
    return {WithinSpan(point.x, size.x), WithinSpan(point.y, size.y), WithinSpan(point.z, size.z)};
}

void PrismCollider::Describe(Schema<PrismCollider>& schema) {
    schema.Inherit<Collider>()
        .Field("sides", &PrismCollider::sides, 0, kMostSides)
        .Field("radius", &PrismCollider::radius)
        .Field("height", &PrismCollider::height)
        .Field("axis", &PrismCollider::axis);
}

// With no sides there would be no normals, and `at(0)` in the queries would throw.
void PrismCollider::Check(Problems& problems) const { problems.Require(sides >= 3, "a prism needs three sides"); }

const std::vector<Vec3>& PrismCollider::SideNormals() const {
    // The normals depend on `sides` alone, so a changed radius or height needs no new ones.
    if (Count(sideNormals_) == sides) return sideNormals_;
    sideNormals_.clear();
    for (int side = 0; side < sides; ++side) {
        // Corners lie at even multiples of pi / `sides`, the first on the x axis, and the normals
        // halfway between them.
        const float radians = static_cast<float>(2 * side + 1) * kPi / static_cast<float>(sides);
        sideNormals_.push_back({std::cos(radians), 0, std::sin(radians)});
    }
    return sideNormals_;
}

std::optional<float> PrismCollider::Entry(Vec3 origin, Vec3 direction) const {
    const std::vector<Vec3>& normals = SideNormals();
    // The first normal is (cos, 0, sin) of pi / `sides`, so its x scales `radius` to the distance
    // of a side and its z to half a side's length. Six sides and radius 1 give 0.866 and a side of
    // 1.
    const float inradius = radius * normals.at(0).x;
    RayClip clip(Upright(origin), Upright(direction));
    clip.Slab(kUp, height);
    for (const Vec3 normal : normals) clip.Face(normal, inradius);
    return clip.Entry();
}

Vec3 PrismCollider::ClosestPoint(Vec3 point) const {
    // `Upright` is applied here and again to the result, so it has to be its own inverse.
    point = Upright(point);
    const std::vector<Vec3>& normals = SideNormals();
    const float inradius = radius * normals.at(0).x;
    const float sideLength = 2 * radius * normals.at(0).z;
    // The side that faces the point most is the nearest one. For that hexagon, (0, 0, 5) picks the
    // normal (0, 0, 1) and ends at (0, 0, 0.866), while a point inside comes back unchanged.
    const Vec3 out = *std::ranges::max_element(normals, {}, [point](Vec3 normal) { return Dot(normal, point); });
    const Vec3 along = Cross(out, kUp);
    return Upright(out * std::min(Dot(point, out), inradius) + along * WithinSpan(Dot(point, along), sideLength) +
                   kUp * WithinSpan(point.y, height));
}

} // namespace sixfold
