/*
 * Finds the enabled colliders that a ray or a sphere meets. Every query walks a list of candidates
 * for its mask, discards those whose bounding ball is too far away, and asks the exact shape, in
 * its own space, only about the rest. One such list is cached at file level. It serves again while
 * mask and frame stay the same, and enabling or disabling a collider throws it out.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/lists.h"

namespace sixfold {
namespace {

/// A collider with the ball around it, which spares most queries its exact shape.
struct Candidate {
    Collider* collider = nullptr;
    const Object* object = nullptr;
    std::uint32_t poseVersion = 0;
    Vec3 center;
    float reach = 0;

    void Measure() {
        const Pose& pose = object->WorldPose();
        poseVersion = object->PoseVersion();
        center = pose.Apply(collider->center);
        // The largest scale keeps the ball around the shape when the axes differ: a reach of 0.5
        // under scale (1, -3, 2) becomes 1.5. Mirrored axes count by their size.
        reach = collider->Reach() * std::max({std::abs(pose.scale.x), std::abs(pose.scale.y), std::abs(pose.scale.z)});
    }

    Vec3 ToShape(Vec3 point) const { return object->WorldPose().Unapply(point) - collider->center; }
    Vec3 ToWorld(Vec3 point) const { return object->WorldPose().Apply(point + collider->center); }
};

/// The colliders of one mask. Sight rays come in thousands with the same mask, so the selection is kept for as long
/// as the frame and the set of colliders last.
struct Selection {
    bool isValid = false;
    LayerMask mask = 0;
    std::int64_t frame = 0;
    std::vector<Candidate> candidates;
};

std::vector<Collider*> enabledColliders;
Selection selection;

const std::vector<Candidate>& CandidatesOn(LayerMask mask) {
    if (selection.isValid && selection.mask == mask && selection.frame == Clock::Frame()) {
        for (Candidate& candidate : selection.candidates) {
            // A collider that moved within the frame is measured again here, so the kept ball
            // never lags behind its pose.
            if (candidate.poseVersion != candidate.object->PoseVersion()) candidate.Measure();
        }
        return selection.candidates;
    }
    // This also empties the candidates, since the member left out of the braces starts afresh.
    selection = {true, mask, Clock::Frame()};
    for (Collider* collider : enabledColliders) {
        if ((MaskOf(collider->object().layer) & mask) == 0) continue;
        selection.candidates.push_back({collider, &collider->object()});
        selection.candidates.back().Measure();
    }
    return selection.candidates;
}

// Expects a direction of length 1. With direction +x, length 3 and a centre at (5, 1, 0) from the
// origin, `along` is clamped to 3 and the squared distance is 5, so a reach of 2 misses.
bool PassesNear(const Candidate& candidate, const Ray& ray, float length) {
    const Vec3 toCenter = candidate.center - ray.origin;
    const float along = Clamp(Dot(toCenter, ray.direction), 0.0F, length);
    return (toCenter - ray.direction * along).LengthSquared() <= candidate.reach * candidate.reach;
}

} // namespace

void Physics::Add(Collider& collider) {
    enabledColliders.push_back(&collider);
    selection.isValid = false;
}

void Physics::Remove(Collider& collider) {
    RemoveFirst(enabledColliders, &collider);
    // The selection holds plain pointers, so it must not be read again once a collider has left.
    selection.isValid = false;
}

std::optional<RayHit> Physics::Raycast(const Ray& ray, float length, LayerMask mask) {
    const std::vector<RayHit> hits = RaycastAll(ray, length, mask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit> Physics::RaycastAll(const Ray& ray, float length, LayerMask mask) {
    std::vector<RayHit> hits;
    for (const Candidate& candidate : CandidatesOn(mask)) {
        if (!PassesNear(candidate, ray, length)) continue;
        // One step in the world is one step of this direction in the shape, so distances carry over whatever the scale.
        const Vec3 origin = candidate.ToShape(ray.origin);
        const Vec3 direction = candidate.ToShape(ray.At(1)) - origin;
        const std::optional<float> distance = candidate.collider->Entry(origin, direction);
        if (!distance || *distance > length) continue;
        // Keeps the hits sorted, with equal distances in candidate order: a new 2 among 2 and 5
        // goes between them.
        const auto place = std::ranges::upper_bound(hits, *distance, {}, &RayHit::distance);
        hits.insert(place, {candidate.collider, *distance, ray.At(*distance)});
    }
    return hits;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask) {
    std::vector<Ref<Collider>> met;
    for (const Candidate& candidate : CandidatesOn(mask)) {
        if (DistanceBetween(candidate.center, center) > radius + candidate.reach) continue;
        const Vec3 closest = candidate.ToWorld(candidate.collider->ClosestPoint(candidate.ToShape(center)));
        if (DistanceBetween(closest, center) <= radius) met.emplace_back(candidate.collider);
    }
    return met;
}

} // namespace sixfold
