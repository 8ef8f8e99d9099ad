#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace sixfold {

struct RayHit {
    Ref<Collider> collider;
    float distance = 0;
    Vec3 point;
};

/// Questions about the enabled colliders of the scene. A ray that starts inside a collider does not hit it.
class Physics {
public:
    /// The nearest hit.
    static std::optional<RayHit> Raycast(const Ray& ray, float length = kInfinity, LayerMask mask = kAllLayers);
    /// Every hit, nearest first.
    static std::vector<RayHit> RaycastAll(const Ray& ray, float length = kInfinity, LayerMask mask = kAllLayers);
    /// In the order in which the colliders were enabled.
    static std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers);

private:
    friend class Collider;
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
};

} // namespace sixfold
