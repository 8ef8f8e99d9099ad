#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace sixfold {

/// One convex piece of floor.
struct WalkCell {
    static constexpr int kClosedEdge = -1;

    /// Three to six corners, clockwise as seen from above.
    std::vector<Vec3> corners;
    /// For the edge from corner i to the next: the index of the cell behind it, or `kClosedEdge`.
    std::vector<int> links;
};

enum class NavPathStatus { Invalid, Partial, Complete };

struct WalkPath {
    NavPathStatus status = NavPathStatus::Invalid;
    /// The points to walk through, without the start. A partial path ends as near to the goal as it gets.
    std::vector<Vec3> corners;
};

/// Path queries over a floor of convex cells. The cells go to Detour as they are: a floor that is polygons already
/// needs no voxel pass, so building one takes microseconds.
class WalkMesh {
public:
    explicit WalkMesh(const std::vector<WalkCell>& cells);
    ~WalkMesh();

    int CellCount() const { return cellCount_; }

    /// A closed cell is left out of every query. All cells start open.
    void SetOpen(int cell, bool open);

    /// The open cell under a point.
    std::optional<int> CellAt(Vec3 point) const;
    std::optional<Vec3> NearestPoint(Vec3 point, float radius) const;

    /// Bends of the path keep `clearance` from the corner they turn around.
    WalkPath FindPath(Vec3 from, Vec3 to, float clearance) const;

private:
    struct Free {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };
    struct Spot {
        unsigned polygon = 0;
        Vec3 point;
    };

    std::optional<Spot> Locate(Vec3 point, Vec3 reach) const;

    int cellCount_ = 0;
    std::unique_ptr<dtNavMesh, Free> mesh_;
    std::unique_ptr<dtNavMeshQuery, Free> query_;
};

} // namespace sixfold
