/*
 * Captures a mesh for drawing as bone matrices in world space and a box around them. It stores the
 * addresses of the mesh and material, so both must outlive the result.
 */
#include "engine/render/view.h"

#include "engine/render/mesh_renderer.h"

namespace sixfold {

PosedMesh PosedMesh::Of(const Mesh& mesh, const Material& material, const Mat4& toWorld, std::span<const Mat4> pose) {
    // A mesh without bones still gets one matrix, and bones beyond the end of `pose` keep
    // `toWorld`.
    PosedMesh posed{&mesh, &material, std::vector<Mat4>(std::max<std::size_t>(mesh.bones.size(), 1), toWorld)};
    for (std::size_t i = 0; i < std::min(pose.size(), posed.bones.size()); ++i) posed.bones[i] = toWorld * pose[i];

    // A sphere that holds the mesh however it is turned, with room to spare for a pose.
    const float scale = std::max({toWorld.Column(0).Length(), toWorld.Column(1).Length(), toWorld.Column(2).Length()});
    // Half the diagonal reaches each corner from the centre. A diagonal of 5 at scale 1 gives 2.5,
    // or 4.5 with a pose.
    const Vec3 reach = kOne * (mesh.bounds.Size().Length() * scale * (pose.empty() ? 0.5F : 0.9F));
    const Vec3 centre = toWorld.Point(mesh.bounds.Centre());
    posed.bounds = {centre - reach, centre + reach};
    return posed;
}

PosedMesh PosedMesh::Of(const MeshRenderer& renderer, const Mat4& toWorld) {
    PosedMesh posed = Of(*renderer.GetMesh(), renderer.GetMaterial(), toWorld,
                         renderer.pose ? renderer.pose() : std::span<const Mat4>());
    posed.layer = renderer.object().layer;
    posed.castShadows = renderer.castShadows;
    return posed;
}

} // namespace sixfold
