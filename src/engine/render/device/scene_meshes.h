#pragma once

#include <vector>

#include "engine/render/static_batch.h"
#include "engine/render/view.h"

namespace sixfold {

/// The running scene's meshes, gathered once for each frame that is drawn.
class SceneMeshes {
public:
    void Gather();

    /// Merged, and in world space.
    const std::vector<PosedMesh>& Still() const { return still_; }
    const std::vector<PosedMesh>& Moving() const { return moving_; }
    /// Changes whenever `Still` does.
    int StillVersion() const { return stillVersion_; }
    /// Changes whenever one of `Moving` comes, goes or moves as a whole; poses within a figure do not count.
    std::uint64_t MovingPlaces() const { return movingPlaces_; }
    /// The same for those that only idle in place.
    std::uint64_t IdlingPlaces() const { return idlingPlaces_; }

private:
    /// What a merged thing was like when it was merged.
    struct Stamp {
        Ref<Component> source;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        std::uint32_t pose = 0;
        int layer = 0;

        bool operator==(const Stamp&) const = default;
    };

    void Merge(const std::vector<const MeshRenderer*>& renderers);
    void AddStill(StaticBatch& batch);

    std::vector<Stamp> stamps_;
    bool smallScenery_ = true;
    int stillVersion_ = 0;
    std::uint64_t movingPlaces_ = 0;
    std::uint64_t idlingPlaces_ = 0;
    StaticBatch merged_;
    std::vector<PosedMesh> still_;
    std::vector<PosedMesh> moving_;
};

} // namespace sixfold
