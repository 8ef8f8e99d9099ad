/*
 * Joins meshes into one and keeps their bones, bounds and triangle order in step. Append moves the
 * other mesh's vertices by a matrix and finds its bones by name through BoneIndex.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sixfold {

PackedColor Pack(Color color) {
    // Values outside 0 to 1 are cut off first, as they would not fit a byte; 0.5 becomes 127.5 and
    // rounds to 128.
    const auto byte = [](float value) { return std::uint8_t(std::lround(std::clamp(value, 0.0F, 1.0F) * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Color Unpack(PackedColor color) {
    constexpr float kScale = 1.0F / 255;
    return {color[0] * kScale, color[1] * kScale, color[2] * kScale, color[3] * kScale};
}

void Mesh::Append(const Mesh& other, const Mat4& matrix, Color tint) {
    std::array<std::uint8_t, kMaxBones> boneMap{};
    // The same bone may have another number in each mesh, so vertices are renumbered through this
    // map.
    for (std::size_t i = 0; i < other.bones.size(); ++i) boneMap.at(i) = BoneIndex(other.bones[i]);

    const Mat4 normalMatrix = matrix.ForNormals();
    const auto first = std::uint32_t(vertices.size());
    // The other mesh must not be this one, since adding vertices may move those being read.
    for (Vertex vertex : other.vertices) {
        vertex.position = matrix.Point(vertex.position);
        vertex.normal = normalMatrix.Direction(vertex.normal).Normalized();
        vertex.color = Pack(Unpack(vertex.color) * tint);
        vertex.bone = boneMap[vertex.bone];
        bounds.Add(vertex.position);
        vertices.push_back(vertex);
    }

    // Mirroring turns triangles inside out, so their last two corners change places: 0, 1, 2
    // becomes 0, 2, 1.
    const std::size_t swap = matrix.Mirrors() ? 1 : 0;
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(first + other.indices[i]);
        indices.push_back(first + other.indices[i + 1 + swap]);
        indices.push_back(first + other.indices[i + 2 - swap]);
    }
}

std::uint8_t Mesh::BoneIndex(const std::string& name) {
    const auto found = std::ranges::find(bones, name);
    if (found != bones.end()) return std::uint8_t(found - bones.begin());
    // Checked before adding, so a mesh that is already full can still look up the bones it has.
    if (bones.size() == kMaxBones) throw std::runtime_error("too many bones in one model, at \"" + name + "\"");
    bones.push_back(name);
    return std::uint8_t(bones.size() - 1);
}

float Mesh::LongestEdge() const {
    float longest = 0;
    for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const Vec3 from = vertices[indices[first + corner]].position;
            // The remainder leads from the third corner back to the first, closing the triangle.
            const Vec3 to = vertices[indices[first + (corner + 1) % 3]].position;
            longest = std::max(longest, DistanceBetween(from, to));
        }
    }
    return longest;
}

void Mesh::RecalculateBounds() {
    // Starts from empty because adding points can widen a box but not shrink it.
    bounds = {};
    for (const Vertex& vertex : vertices) bounds.Add(vertex.position);
}

} // namespace sixfold
