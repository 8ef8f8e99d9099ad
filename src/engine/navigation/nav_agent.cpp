/*
 * Moves an object along `corners_`, a list of points still to reach, where an empty list means
 * standing still. `SetDestination` fills the list, `OnFrame` gains speed, turns and then moves,
 * and `Advance` drops the corners it reaches. A new destination given in mid-walk keeps the
 * current speed, while `Stop` clears both list and speed.
 */
#include "engine/navigation/nav_agent.h"

#include "engine/core/clock.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {
const RegisterComponents<NavAgent> registered;
} // namespace

void NavAgent::Describe(Schema<NavAgent>& schema) {
    schema.Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("turnSpeed", &NavAgent::turnSpeed)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height);
}

bool NavAgent::IsOnMesh() const { return IsRunning() && Navigation::IsOnMesh(object().Position()); }

void NavAgent::Warp(Vec3 point) {
    Stop();
    object().SetPosition(point);
}

NavPathStatus NavAgent::CalculatePath(Vec3 point) const { return PathTo(point).status; }

bool NavAgent::SetDestination(Vec3 point) {
    WalkPath path = PathTo(point);
    // An invalid path has no corners, so a failed request also ends a walk in progress.
    corners_ = std::move(path.corners);
    return path.status != NavPathStatus::Invalid;
}

WalkPath NavAgent::PathTo(Vec3 point) const {
    if (!IsRunning()) return {};
    // `radius` is in the object's space, so it is scaled to world units for the query.
    return Navigation::FindPath(object().Position(), point, radius * object().WorldScale().x);
}

void NavAgent::OnFrame() {
    if (!IsWalking()) return;
    currentSpeed_ = MoveTowards(currentSpeed_, speed, acceleration * Clock::DeltaTime());
    TurnTowards(corners_.front());
    Advance(currentSpeed_ * Clock::DeltaTime());
}

void NavAgent::OnDisable() {
    // Whoever sent the agent may take "nearly there" for arrived; it should not be left standing off its mark.
    const bool nearlyThere = corners_.size() == 1 && DistanceBetween(object().Position(), corners_.front()) < radius;
    if (nearlyThere) object().SetPosition(corners_.front());
    Stop();
}

void NavAgent::TurnTowards(Vec3 point) {
    // Height is dropped so that a slope does not affect the heading. Straight above or below the
    // corner no heading is left, and the rotation stays as it is.
    const Vec3 way = (point - object().Position()) * Vec3{1, 0, 1};
    if (way.Normalized() == Vec3{}) return;
    const float yaw = object().Rotation().EulerAngles().y;
    // `atan2(x, z)` measures yaw from +z towards +x: a way of (1, 0, 0) gives 90 degrees.
    const float turn = DeltaAngle(yaw, std::atan2(way.x, way.z) * kRadToDeg);
    object().SetRotation(Quat::Euler(0, MoveTowards(yaw, yaw + turn, turnSpeed * Clock::DeltaTime()), 0));
}

void NavAgent::Advance(float distance) {
    Vec3 position = object().Position();
    // One step may pass several corners: with 0.5 to go and a corner 0.2 away, the remaining 0.3
    // goes towards the next one.
    while (IsWalking() && distance >= DistanceBetween(position, corners_.front())) {
        distance -= DistanceBetween(position, corners_.front());
        position = corners_.front();
        corners_.erase(corners_.begin());
    }
    if (IsWalking()) position = MoveTowards(position, corners_.front(), distance);
    else Stop();
    object().SetPosition(position);
}

void NavAgent::Stop() {
    corners_.clear();
    currentSpeed_ = 0;
}

} // namespace sixfold
