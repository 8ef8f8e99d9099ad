/*
 * Merges scenery pieces into chunks that share a material, shadow setting, size flag, layer and
 * square of ground. Each piece is appended with its matrix and tint to the chunk of its key. If it
 * casts shadows, its new vertices are then darkened near the foot and its hidden undersides
 * removed, leaving earlier pieces as they were.
 */
#include "engine/render/static_batch.h"

#include <span>

namespace sixfold {
namespace {

constexpr float kChunkSize = 4;
/// A prop darkens towards its foot over this height, as a wash of thin paint would.
constexpr float kWashHeight = 0.35F;
constexpr float kWashShade = 0.72F;

void Wash(std::span<Vertex> vertices, float footY) {
    for (Vertex& vertex : vertices) {
        const float height = (vertex.position.y - footY) / kWashHeight;
        if (height >= 1 || vertex.glow > 0) continue;
        // A side-facing vertex gets 0.72 at the foot and 0.86 halfway up; one that faces straight
        // up keeps its colour.
        const float shade = Lerp(Lerp(kWashShade, 1.0F, height), 1.0F, vertex.normal.y);
        vertex.color = Pack(Shaded(Unpack(vertex.color), shade));
    }
}

/// Drops the triangles from `firstIndex` on that lie face down on the ground, where nobody can see them.
void DropUndersides(Mesh& mesh, std::size_t firstIndex, float footY) {
    const auto isUnder = [&](std::uint32_t index) {
        const Vertex& vertex = mesh.vertices[index];
        return vertex.normal.y < -0.5F && vertex.position.y < footY + kWashHeight;
    };
    // Kept triangles move forward over dropped ones. `kept` never passes `triangle`, so no index
    // is overwritten before it is read.
    auto kept = mesh.indices.begin() + std::ptrdiff_t(firstIndex);
    for (auto triangle = kept; triangle != mesh.indices.end(); triangle += 3) {
        if (std::all_of(triangle, triangle + 3, isUnder)) continue;
        for (int corner = 0; corner < 3; ++corner) *kept++ = triangle[corner];
    }
    mesh.indices.erase(kept, mesh.indices.end());
}

} // namespace

void StaticBatch::Add(const SceneryPiece& piece, int layer) {
    const Material* material = piece.material ? piece.material : &Material::Plain();
    const Vec3 cell = piece.matrix.Point(piece.mesh->bounds.Centre()) / kChunkSize;
    Chunk*& chunk = byKey_[{material, piece.castShadows, piece.small, layer, RoundToInt(cell.x), RoundToInt(cell.z)}];
    // `chunk` refers to the map's own slot, so this also records the new chunk. A deque does not
    // move its elements when it grows at the end, which keeps the stored pointers valid.
    if (!chunk) chunk = &chunks_.emplace_back(Chunk{{}, material, piece.castShadows, piece.small, layer});

    Mesh& mesh = chunk->mesh;
    const std::size_t firstVertex = mesh.vertices.size(), firstIndex = mesh.indices.size();
    mesh.Append(*piece.mesh, piece.matrix, piece.tint);
    if (!piece.castShadows) return;
    const float footY = piece.matrix.Column(3).y;
    Wash(std::span(mesh.vertices).subspan(firstVertex), footY);
    DropUndersides(mesh, firstIndex, footY);
}

} // namespace sixfold
