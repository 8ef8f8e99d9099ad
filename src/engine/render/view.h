#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace sixfold {

class MeshRenderer;

/// Where a picture is taken from.
struct View {
    Mat4 viewProjection;
    Vec3 eye;
    Quat rotation;
    LayerMask layers = kAllLayers;

    bool Shows(int layer) const { return (layers & MaskOf(layer)) != 0; }
};

/// A mesh as it stands in this frame.
struct PosedMesh {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    /// From the mesh to the world, for each of its bones. Empty for a mesh that is in world space already.
    std::vector<Mat4> bones;
    Bounds bounds;
    int layer = 0;
    bool castShadows = true;
    /// Of a mesh in world space, the longest side of its triangles: light worked out at a corner spreads no further
    /// than this over the triangles that meet there. Unknown, and so unbounded, for a posed mesh.
    float longestEdge = std::numeric_limits<float>::infinity();

    static PosedMesh Of(const Mesh& mesh, const Material& material, const Mat4& toWorld, std::span<const Mat4> pose);
    /// The renderer must have a mesh.
    static PosedMesh Of(const MeshRenderer& renderer, const Mat4& toWorld);
};

} // namespace sixfold
