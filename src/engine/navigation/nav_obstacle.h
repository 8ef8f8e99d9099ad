#pragma once

#include "engine/core/component.h"

namespace sixfold {

/// While enabled, agents walk around the cell of the floor that this box stands on.
class NavObstacle final : public Component {
public:
    static void Describe(Schema<NavObstacle>& schema);

    /// The middle of the box's underside, in the world.
    Vec3 Foot() const;

    // In the object's space.
    Vec3 center{0, 0.5F, 0};
    Vec3 size = kOne;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace sixfold
