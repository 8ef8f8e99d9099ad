/*
 * Turns convex floor cells into a single-tile Detour mesh and answers point and path queries on
 * it. Polygons keep the order of the cells, so a cell index and a polygon reference differ by a
 * fixed base. Opening or closing a cell changes a flag on its polygon, and the query filter skips
 * polygons without it, so no rebuild is needed. Both kinds of query start in `Locate`, which ties
 * a point to an open polygon.
 */
#include "engine/navigation/walk_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace sixfold {
namespace {

constexpr unsigned short kOpenFlag = 1;
// Fills unused corner slots and marks edges that have no cell behind them.
constexpr unsigned short kNoIndex = 0xffff;
constexpr int kMaxCorners = DT_VERTS_PER_POLYGON;
/// Detour stores corners as 16-bit steps across the bounds.
constexpr float kStepsAcross = 60000;
constexpr int kMaxPathCells = 256;
constexpr int kMaxSearchNodes = 2048;
/// How far off a point may be, sideways and in height, and still count as standing on a cell.
constexpr Vec3 kFooting{0.05F, 1, 0.05F};

/// The arrays that Detour builds a mesh from.
struct PolygonSoup {
    std::vector<unsigned short> corners;
    std::vector<unsigned short> polygons;
    // Inverted bounds, so that the first corner sets both ends.
    Vec3 low = kOne * kInfinity;
    Vec3 high = kOne * -kInfinity;
    float step = 0;
};

PolygonSoup MakeSoup(const std::vector<WalkCell>& cells) {
    PolygonSoup soup;
    for (const WalkCell& cell : cells) {
        for (const Vec3& corner : cell.corners) {
            soup.low = {std::min(soup.low.x, corner.x), std::min(soup.low.y, corner.y), std::min(soup.low.z, corner.z)};
            soup.high = {std::max(soup.high.x, corner.x), std::max(soup.high.y, corner.y),
                         std::max(soup.high.z, corner.z)};
        }
    }
    const Vec3 extent = soup.high - soup.low;
    // The widest axis sets one step for all three. A floor 60 units across gets a step of 0.001,
    // and a corner 12.5 from the low end is stored as 12500; the largest value, 60000, still fits
    // 16 bits.
    soup.step = std::max({extent.x, extent.y, extent.z}) / kStepsAcross;

    for (const WalkCell& cell : cells) {
        // The first half holds corner indices, the second the cell behind each edge. With six
        // slots to a half, a triangle fills 0 to 2 and 6 to 8. A cell with more corners than a
        // half holds makes `at` throw.
        std::array<unsigned short, std::size_t{2} * kMaxCorners> polygon;
        polygon.fill(kNoIndex);
        for (std::size_t i = 0; i < cell.corners.size(); ++i) {
            // Each cell stores its own copy of its corners, so neighbours are joined by `links`
            // and not by shared indices. The index must be taken before the corner is appended.
            polygon.at(i) = static_cast<unsigned short>(soup.corners.size() / 3);
            if (cell.links.at(i) != WalkCell::kClosedEdge) {
                polygon.at(kMaxCorners + i) = static_cast<unsigned short>(cell.links[i]);
            }
            const Vec3 steps = (cell.corners[i] - soup.low) / soup.step;
            for (const float value : {steps.x, steps.y, steps.z}) {
                soup.corners.push_back(static_cast<unsigned short>(std::lround(value)));
            }
        }
        soup.polygons.insert(soup.polygons.end(), polygon.begin(), polygon.end());
    }
    return soup;
}

void BuildInto(dtNavMesh& mesh, const std::vector<WalkCell>& cells) {
    const PolygonSoup soup = MakeSoup(cells);
    const std::vector<unsigned short> flags(cells.size(), kOpenFlag);
    const std::vector<unsigned char> areas(cells.size(), 0);

    dtNavMeshCreateParams params{};
    params.verts = soup.corners.data();
    params.vertCount = static_cast<int>(soup.corners.size() / 3);
    params.polys = soup.polygons.data();
    params.polyFlags = flags.data();
    params.polyAreas = areas.data();
    params.polyCount = static_cast<int>(cells.size());
    params.nvp = kMaxCorners;
    // Relies on `Vec3` being three consecutive floats, as do the Detour calls below that take
    // `&point.x`.
    std::copy_n(&soup.low.x, 3, params.bmin);
    std::copy_n(&soup.high.x, 3, params.bmax);
    params.cs = soup.step;
    params.ch = soup.step;
    params.walkableClimb = kFooting.y;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        throw std::runtime_error("the floor cannot be made into a walk mesh");
    }
    // With this flag the mesh frees `data` itself once loaded; after a failure it is still ours to
    // free.
    if (dtStatusFailed(mesh.init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw std::runtime_error("the walk mesh cannot be loaded");
    }
}

dtQueryFilter OpenCells() {
    dtQueryFilter filter;
    filter.setIncludeFlags(kOpenFlag);
    return filter;
}

// The mesh has one tile, in slot 0, and its references run on from this base: cell 3 is base + 3.
dtPolyRef FirstPolygon(const dtNavMesh& mesh) { return mesh.getPolyRefBase(mesh.getTile(0)); }

/// A taut path touches the corners it turns around; this moves each bend outwards, away from its corner.
std::vector<Vec3> WidenBends(const std::vector<Vec3>& taut, float clearance) {
    constexpr float kSlightestBend = 0.01F;
    // The start is left out, so `taut[i]` is `corners[i - 1]`.
    std::vector<Vec3> corners(taut.begin() + 1, taut.end());
    for (std::size_t i = 1; i + 1 < taut.size(); ++i) {
        // Walking (0, 0, 0), (4, 0, 0), (4, 0, 4) gives (1, 0, -1), so a clearance of 0.25 moves
        // the bend to about (4.18, 0, -0.18). On a straight stretch the two directions cancel and
        // leave nothing to normalize. The last point is not moved.
        const Vec3 outwards = (taut[i] - taut[i - 1]).Normalized() + (taut[i] - taut[i + 1]).Normalized();
        if (outwards.Length() > kSlightestBend) corners[i - 1] += outwards.Normalized() * clearance;
    }
    return corners;
}

} // namespace

void WalkMesh::Free::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

void WalkMesh::Free::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

WalkMesh::WalkMesh(const std::vector<WalkCell>& cells) : cellCount_(static_cast<int>(cells.size())) {
    // An empty floor has neither mesh nor query: `Locate` finds nothing, and `SetOpen` must not be
    // called.
    if (cells.empty()) return;
    mesh_.reset(dtAllocNavMesh());
    BuildInto(*mesh_, cells);
    query_.reset(dtAllocNavMeshQuery());
    // The query keeps a pointer to the mesh, so `mesh_` has to outlive it; being declared first,
    // it is destroyed last.
    query_->init(mesh_.get(), kMaxSearchNodes);
}

WalkMesh::~WalkMesh() = default;

void WalkMesh::SetOpen(int cell, bool open) {
    mesh_->setPolyFlags(FirstPolygon(*mesh_) + static_cast<dtPolyRef>(cell), open ? kOpenFlag : 0);
}

std::optional<WalkMesh::Spot> WalkMesh::Locate(Vec3 point, Vec3 reach) const {
    if (!query_) return std::nullopt;
    const dtQueryFilter filter = OpenCells();
    Spot spot;
    query_->findNearestPoly(&point.x, &reach.x, &filter, &spot.polygon, &spot.point.x);
    const Vec3 gap = spot.point - point;
    // Detour searches by bounding boxes and may offer a polygon whose nearest point lies beyond
    // `reach`. Reference 0 means that it found none.
    if (spot.polygon == 0 || std::abs(gap.x) > reach.x || std::abs(gap.y) > reach.y || std::abs(gap.z) > reach.z)
        return std::nullopt;
    return spot;
}

std::optional<int> WalkMesh::CellAt(Vec3 point) const {
    const auto spot = Locate(point, kFooting);
    if (!spot) return std::nullopt;
    return static_cast<int>(spot->polygon - FirstPolygon(*mesh_));
}

std::optional<Vec3> WalkMesh::NearestPoint(Vec3 point, float radius) const {
    const auto spot = Locate(point, kOne * radius);
    // `Locate` searches a box, so its corners must be cut off: with radius 1, a point 0.9 away
    // along both x and z is about 1.27 away and is refused.
    if (!spot || DistanceBetween(spot->point, point) > radius) return std::nullopt;
    return spot->point;
}

WalkPath WalkMesh::FindPath(Vec3 from, Vec3 to, float clearance) const {
    const auto start = Locate(from, kFooting);
    const auto goal = Locate(to, kFooting);
    if (!start || !goal) return {};

    const dtQueryFilter filter = OpenCells();
    std::array<dtPolyRef, kMaxPathCells> corridor{};
    int cellCount = 0;
    // If the goal cannot be reached, the corridor leads to the polygon found nearest to it, which
    // is how a partial path arises.
    query_->findPath(start->polygon, goal->polygon, &start->point.x, &goal->point.x, &filter, corridor.data(),
                     &cellCount, kMaxPathCells);
    if (cellCount == 0) return {};

    std::vector<Vec3> taut(kMaxPathCells);
    int cornerCount = 0;
    // For a partial corridor, Detour ends the line at the point of the last polygon closest to the
    // goal.
    query_->findStraightPath(&start->point.x, &goal->point.x, corridor.data(), cellCount, &taut.front().x, nullptr,
                             nullptr, &cornerCount, kMaxPathCells);
    if (cornerCount == 0) return {};
    taut.resize(static_cast<std::size_t>(cornerCount));

    const bool arrives = corridor.at(static_cast<std::size_t>(cellCount - 1)) == goal->polygon;
    // If start and goal coincide, one point comes back, and the path is complete but has no
    // corners.
    return {arrives ? NavPathStatus::Complete : NavPathStatus::Partial, WidenBends(taut, clearance)};
}

} // namespace sixfold
