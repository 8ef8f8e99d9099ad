#pragma once

#include "engine/navigation/navigation.h"

namespace sixfold {

/// While enabled, walks its object over the floor to a destination, facing the way it goes.
class NavAgent final : public Component {
public:
    static void Describe(Schema<NavAgent>& schema);

    bool IsOnMesh() const;
    /// Puts the object at `point` and forgets the destination.
    void Warp(Vec3 point);
    NavPathStatus CalculatePath(Vec3 point) const;
    /// Sets off for `point`, or for as near to it as a path leads. False, and no walk, when there is none.
    bool SetDestination(Vec3 point);
    bool IsWalking() const { return !corners_.empty(); }

    float speed = 3.5F;
    float acceleration = 25;
    float turnSpeed = 900; ///< Degrees a second.
    // In the object's space.
    float radius = 0.25F;
    float height = 1;

private:
    void OnFrame() override;
    void OnDisable() override;

    WalkPath PathTo(Vec3 point) const;
    void TurnTowards(Vec3 point);
    void Advance(float distance);
    void Stop();

    std::vector<Vec3> corners_;
    float currentSpeed_ = 0;
};

} // namespace sixfold
