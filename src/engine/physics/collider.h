#pragma once

#include <optional>

#include "engine/core/component.h"

namespace sixfold {

/// A convex solid that `Physics` queries meet while it is enabled, on its object's layer. Queries follow a moved
/// object at once, and a changed shape or layer from the next frame.
class Collider : public Component {
public:
    static void Describe(Schema<Collider>& schema);

    // The shape, about the origin. Directions need not be of length 1.

    /// The multiple of `direction` at which a ray enters the shape; none for a miss or a start inside it.
    virtual std::optional<float> Entry(Vec3 origin, Vec3 direction) const = 0;
    virtual Vec3 ClosestPoint(Vec3 point) const = 0;
    /// The radius of a ball that holds the whole shape.
    virtual float Reach() const = 0;

    Vec3 center; ///< In the object's space.

private:
    void OnEnable() override;
    void OnDisable() override;
};

class SphereCollider final : public Collider {
public:
    static void Describe(Schema<SphereCollider>& schema);

    std::optional<float> Entry(Vec3 origin, Vec3 direction) const override;
    Vec3 ClosestPoint(Vec3 point) const override;
    float Reach() const override { return radius; }

    float radius = 0.5F;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Schema<BoxCollider>& schema);

    std::optional<float> Entry(Vec3 origin, Vec3 direction) const override;
    Vec3 ClosestPoint(Vec3 point) const override;
    float Reach() const override { return size.Length() / 2; }

    Vec3 size = kOne;
};

/// A regular polygon with a corner on +x, drawn out along `axis`.
class PrismCollider final : public Collider {
public:
    enum class Axis { Y, Z };

    static void Describe(Schema<PrismCollider>& schema);

    std::optional<float> Entry(Vec3 origin, Vec3 direction) const override;
    Vec3 ClosestPoint(Vec3 point) const override;
    float Reach() const override { return Vec2{radius, height / 2}.Length(); }
    void Check(Problems& problems) const override;

    int sides = 6;
    float radius = 0.5F; ///< From the middle to a corner.
    float height = 1;
    Axis axis = Axis::Y;

private:
    /// Swaps between the object's space and one in which the prism stands along y.
    Vec3 Upright(Vec3 v) const { return axis == Axis::Y ? v : Vec3{v.x, v.z, v.y}; }
    /// The outward direction of each side, kept because sight rays ask for them by the thousand.
    const std::vector<Vec3>& SideNormals() const;

    mutable std::vector<Vec3> sideNormals_;
};

} // namespace sixfold
