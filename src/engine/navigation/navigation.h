#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/navigation/walk_mesh.h"

namespace sixfold {

class NavObstacle;

/// Tells navigation where agents can walk. A scene has at most one; nothing is built until the first query.
class NavFloor : public Component {
public:
    virtual std::vector<WalkCell> Cells() const = 0;
    /// Changes whenever `Cells` would.
    virtual std::uint32_t Revision() const = 0;
    /// Asked anew for every query, so a door needs no new revision.
    virtual bool IsOpen(int cell) const = 0;

protected:
    void OnEnable() override;

private:
    friend class Navigation;

    /// The mesh with its cells opened and closed as the floor has them now.
    WalkMesh& Mesh();

    std::unique_ptr<WalkMesh> mesh_;
    std::uint32_t meshRevision_ = 0;
};

/// Queries of the scene's floor. Without one, no point is on the mesh.
class Navigation {
public:
    static bool IsOnMesh(Vec3 point);
    /// The nearest point of the floor within `radius`, whoever stands on it.
    static std::optional<Vec3> Sample(Vec3 point, float radius);
    /// Leads around the cells that obstacles stand on, except the first and the last.
    static WalkPath FindPath(Vec3 from, Vec3 to, float clearance);

private:
    friend class NavFloor;
    friend class NavObstacle;

    static WalkMesh* CurrentMesh();

    static inline Ref<NavFloor> floor_;
    static inline std::vector<Ref<NavObstacle>> obstacles_;
};

} // namespace sixfold
