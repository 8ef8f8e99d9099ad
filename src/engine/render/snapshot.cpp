/*
 * Turns a tree of objects or a single posed mesh into a texture. Both entry points give null when
 * there is no current renderer, collect a list of posed meshes and hand it to one shared drawing
 * step. That step renders at three times the asked size and averages the result down into an image
 * with straight alpha.
 */
#include "engine/render/snapshot.h"

#include "engine/render/device/renderer.h"
#include "engine/render/mesh_renderer.h"

namespace sixfold {
namespace {

/// The picture is drawn this many times too large each way, which smooths its edges when it is shrunk.
constexpr int kOversize = 3;
constexpr float kNearClip = 0.05F;
constexpr float kFarClip = 50;

/// Averages blocks of pixels whose colours are multiplied by alpha into pixels with straight alpha.
Image Shrink(const Image& large) {
    Image small(large.width / kOversize, large.height / kOversize);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            std::array<int, 4> sum{};
            for (int i = 0; i < kOversize * kOversize; ++i) {
                const std::uint8_t* pixel = large.At(x * kOversize + i % kOversize, y * kOversize + i / kOversize);
                for (int channel = 0; channel < 4; ++channel) sum[channel] += pixel[channel];
            }
            std::uint8_t* pixel = small.At(x, y);
            // Dividing by the summed alpha undoes the multiplication. If three of nine pixels have
            // colour 200 and alpha 255, the sums are 600 and 765, so the colour is 600 * 255 / 765
            // = 200 and the alpha 765 / 9 = 85. A block with no alpha divides by 1 instead of 0.
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = std::min(sum[channel] * 255 / std::max(sum[3], 1), 255);
            pixel[3] = sum[3] / (kOversize * kOversize);
        }
    }
    return small;
}

std::shared_ptr<Texture> Photograph(const std::vector<PosedMesh>& meshes, const SnapshotView& shot) {
    const Quat rotation = Quat::Looking(shot.target - shot.eye);
    const Mat4 projection =
        Mat4::Perspective(shot.fieldOfView, float(shot.width) / float(shot.height), kNearClip, kFarClip);
    const View view{projection * Mat4::View(shot.eye, rotation), shot.eye, rotation};
    return std::make_shared<Texture>(Shrink(Renderer::Current()->DrawStudio(meshes, view, shot.width * kOversize,
                                                                            shot.height * kOversize, shot.background)));
}

void AddTree(std::vector<PosedMesh>& meshes, Ref<Object> object, const Mat4& matrix) {
    const Ref<MeshRenderer> renderer = object->Get<MeshRenderer>();
    // `PosedMesh::Of` dereferences the mesh, so a renderer without one has to be passed over here.
    if (renderer && renderer->IsEnabled() && renderer->GetMesh()) meshes.push_back(PosedMesh::Of(*renderer, matrix));
    for (const Ref<Object> child : object->Children()) {
        // The root's own pose and active flag are not read; an inactive child takes its whole
        // branch with it.
        if (child->IsActiveSelf()) AddTree(meshes, child, matrix * Mat4::From(child->LocalPose()));
    }
}

} // namespace

std::shared_ptr<Texture> TakeSnapshot(Ref<Object> root, const SnapshotView& view) {
    if (!Renderer::Current()) return nullptr;
    std::vector<PosedMesh> meshes;
    AddTree(meshes, root, {});
    return Photograph(meshes, view);
}

std::shared_ptr<Texture> TakeSnapshot(const Mesh& mesh, std::span<const Mat4> pose, const SnapshotView& view) {
    if (!Renderer::Current()) return nullptr;
    return Photograph({PosedMesh::Of(mesh, Material::Plain(), {}, pose)}, view);
}

} // namespace sixfold
