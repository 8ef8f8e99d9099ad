/*
 * Answers queries from the running floor; without one they yield false, nothing or an invalid
 * path. Each query goes through `CurrentMesh`, which brings the mesh up to date first.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/nav_obstacle.h"

namespace sixfold {

void NavFloor::OnEnable() { Navigation::floor_ = this; }

WalkMesh& NavFloor::Mesh() {
    if (!mesh_ || meshRevision_ != Revision()) {
        mesh_ = std::make_unique<WalkMesh>(Cells());
        meshRevision_ = Revision();
    }
    // Also undoes what the last `FindPath` closed for obstacles, since the mesh outlives the
    // query.
    for (int cell = 0; cell < mesh_->CellCount(); ++cell) mesh_->SetOpen(cell, IsOpen(cell));
    return *mesh_;
}

WalkMesh* Navigation::CurrentMesh() { return floor_ && floor_->IsRunning() ? &floor_->Mesh() : nullptr; }

bool Navigation::IsOnMesh(Vec3 point) {
    const WalkMesh* mesh = CurrentMesh();
    return mesh && mesh->CellAt(point);
}

std::optional<Vec3> Navigation::Sample(Vec3 point, float radius) {
    const WalkMesh* mesh = CurrentMesh();
    return mesh ? mesh->NearestPoint(point, radius) : std::nullopt;
}

WalkPath Navigation::FindPath(Vec3 from, Vec3 to, float clearance) {
    WalkMesh* mesh = CurrentMesh();
    if (!mesh) return {};
    // Both ends are looked up before any cell closes, because `CellAt` finds open cells only.
    // Sparing them lets an agent leave or reach a cell that an obstacle shares.
    const std::optional<int> first = mesh->CellAt(from);
    const std::optional<int> last = mesh->CellAt(to);
    for (const Ref<NavObstacle> obstacle : obstacles_) {
        const std::optional<int> cell = mesh->CellAt(obstacle->Foot());
        if (cell && cell != first && cell != last) mesh->SetOpen(*cell, false);
    }
    return mesh->FindPath(from, to, clearance);
}

} // namespace sixfold
