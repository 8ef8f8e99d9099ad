#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/matrix.h"

namespace sixfold {

/// The most bones that one mesh can follow.
inline constexpr int kMaxBones = 32;

using PackedColor = std::array<std::uint8_t, 4>;

PackedColor Pack(Color color);
Color Unpack(PackedColor color);

struct Vertex {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    PackedColor color{255, 255, 255, 255};
    std::uint8_t bone = 0;   ///< Index into `Mesh::bones` and into the pose.
    std::uint8_t glow = 0;   ///< 255 ignores light and shadow.
    std::uint8_t shine = 0;  ///< 255 is polished metal.
    std::uint8_t paving = 0; ///< Blends from the material's `texture` (0) to its `pavingTexture` (255).
};

class GpuMesh;

/// Coloured triangles; cross(b - a, c - a) points out of a triangle's front. A mesh must not change once drawn.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    /// The bone names that the model's parts gave, in the order met. Parts without a bone use the name "".
    std::vector<std::string> bones;
    Bounds bounds;
    /// The copy on the device, made by the first draw.
    mutable std::shared_ptr<GpuMesh> gpu;

    /// Adds a moved, tinted copy of another mesh, matching bones by name. Mirroring matrices are fine.
    void Append(const Mesh& other, const Mat4& matrix, Color tint = kWhite);
    /// The index of a bone name, which is added if new.
    std::uint8_t BoneIndex(const std::string& name);
    void RecalculateBounds();
    /// The longest side of any of its triangles.
    float LongestEdge() const;
};

} // namespace sixfold
