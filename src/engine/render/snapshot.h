#pragma once

#include <memory>
#include <span>

#include "engine/core/object.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace sixfold {

/// Where a studio picture is taken from, in the subject's own space. The lighting follows the eye.
struct SnapshotView {
    int width = 256;
    int height = 256;
    Vec3 eye{0.5F, 0.9F, 1.6F};
    Vec3 target{0, 0.7F, 0};
    float fieldOfView = 22;
    Color background = kTransparent;
};

/// A picture of the mesh renderers of a tree, which may be a template or inactive; inactive descendants are left
/// out. Null when nothing can be drawn. Takes a few milliseconds, so keep the result. Safe inside an overlay painter.
std::shared_ptr<Texture> TakeSnapshot(Ref<Object> root, const SnapshotView& view);

/// The same for one mesh in a pose (empty: as built).
std::shared_ptr<Texture> TakeSnapshot(const Mesh& mesh, std::span<const Mat4> pose, const SnapshotView& view);

} // namespace sixfold
