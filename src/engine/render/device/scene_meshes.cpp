/*
 * Splits the running mesh renderers into still ones, merged into world-space batches, and moving
 * ones, listed afresh on each gathering. Merging is skipped while the stamps taken of the still
 * things match those of the last merge. Scenery brings its own batches, which join the same still
 * list. That list points into the batches' chunks, so both are rebuilt together.
 */
#include "engine/render/device/scene_meshes.h"

#include "engine/core/fingerprint.h"
#include "engine/render/device/gl.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"

namespace sixfold {
namespace {

// A material that is neither the assigned one nor the plain one keeps its renderer out of the
// merge, as does a pose.
bool CanMerge(const MeshRenderer& renderer) {
    const Material& material = renderer.GetMaterial();
    const bool shared = &material == renderer.material.Get() || &material == &Material::Plain();
    return renderer.isStatic && shared && material.shader == Shader::Lit && !renderer.pose;
}

} // namespace

void SceneMeshes::Gather() {
    std::vector<Stamp> stamps;
    std::vector<const MeshRenderer*> mergeable;
    Fingerprint places, idling;
    moving_.clear();
    for (MeshRenderer* renderer : MeshRenderer::Running()) {
        const Object& object = renderer->object();
        // Skipped before stamping, so a static mesh that gains its first indices adds a stamp and
        // causes a merge.
        if (!renderer->GetMesh() || renderer->GetMesh()->indices.empty()) continue;
        if (CanMerge(*renderer)) {
            mergeable.push_back(renderer);
            stamps.push_back(
                {renderer, renderer->GetMesh().get(), &renderer->GetMaterial(), object.PoseVersion(), object.layer});
        } else {
            const Mat4 toWorld = Mat4::From(object.WorldPose());
            Fingerprint& print = renderer->idlesInPlace ? idling : places;
            print.AddPointer(renderer);
            print.Add(toWorld);
            moving_.push_back(PosedMesh::Of(*renderer, toWorld));
        }
    }
    movingPlaces_ = places.Value();
    idlingPlaces_ = idling.Value();
    for (Scenery* scenery : Scenery::Running()) stamps.push_back({scenery});

    // Stamps compare in order, so one thing added, removed or given a new pose version rebuilds
    // everything; otherwise the still list and its version stay as they were.
    if (stamps == stamps_ && smallScenery_ == Quality::Current().smallScenery) return;
    stamps_ = std::move(stamps);
    smallScenery_ = Quality::Current().smallScenery;
    Merge(mergeable);
}

void SceneMeshes::Merge(const std::vector<const MeshRenderer*>& renderers) {
    ++stillVersion_;
    still_.clear();
    merged_ = {};
    for (const MeshRenderer* renderer : renderers) {
        const Object& object = renderer->object();
        merged_.Add({renderer->GetMesh(), Mat4::From(object.WorldPose()), kWhite, &renderer->GetMaterial(),
                     renderer->castShadows},
                    object.layer);
    }
    // Only after the last Add, since the list keeps the addresses of the chunks' meshes.
    AddStill(merged_);
    for (Scenery* scenery : Scenery::Running()) AddStill(scenery->Batch());
}

void SceneMeshes::AddStill(StaticBatch& batch) {
    for (StaticBatch::Chunk& chunk : batch.Chunks()) {
        if (chunk.small && !smallScenery_) continue;
        // Measured before the device takes the corners over.
        const float longestEdge = chunk.mesh.LongestEdge();
        if (chunk.material->shader == Shader::Lit) GpuMesh::TakeOver(chunk.mesh);
        still_.push_back(
            {&chunk.mesh, chunk.material, {}, chunk.mesh.bounds, chunk.layer, chunk.castShadows, longestEdge});
    }
}

} // namespace sixfold
