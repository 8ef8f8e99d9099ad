/*
 * Keeps a box in `Navigation`'s list from `OnEnable` to `OnDisable`; path searches ask for its
 * `Foot` each time, so it may move in between.
 */
#include "engine/navigation/nav_obstacle.h"

#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "engine/navigation/navigation.h"

namespace sixfold {
namespace {
const RegisterComponents<NavObstacle> registered;
} // namespace

void NavObstacle::Describe(Schema<NavObstacle>& schema) {
    schema.Field("center", &NavObstacle::center).Field("size", &NavObstacle::size);
}

// The default box gives the object's origin: 0.5 up, less half of 1.
Vec3 NavObstacle::Foot() const { return object().WorldPose().Apply(center - kUp * (size.y / 2)); }

void NavObstacle::OnEnable() { Navigation::obstacles_.emplace_back(this); }

void NavObstacle::OnDisable() { RemoveFirst(Navigation::obstacles_, Ref<NavObstacle>(this)); }

} // namespace sixfold
