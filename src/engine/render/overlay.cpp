/*
 * Gathers a frame's flat drawing into one vertex list and one index list, cut into batches. The
 * fills and quads end in `Triangles`, which extends the last batch or opens a new one, so painting
 * order is kept. Painters register themselves by order and `PaintAll` runs them.
 */
#include "engine/render/overlay.h"

#include <map>

namespace sixfold {
namespace {

std::multimap<int, std::function<void(Overlay&)>>& Painters() {
    // Made on first use, since painters in other source files may register before this file's
    // globals exist.
    static std::multimap<int, std::function<void(Overlay&)>> painters;
    return painters;
}

} // namespace

void Overlay::Begin(Vec2 size) {
    size_ = size;
    clip_.reset();
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void Overlay::Fill(Rect area, Color color) { Quad(area, nullptr, {}, color); }

void Overlay::Quad(Rect area, const TexturePtr& texture, Rect uv, Color color) {
    const PackedColor packed = Pack(color);
    // Screen y runs up but image v runs down, so the lower corners take the larger v.
    const std::array<OverlayVertex, 4> corners{{
        {area.Min(), {uv.Min().x, uv.Max().y}, packed},
        {{area.Max().x, area.Min().y}, uv.Max(), packed},
        {area.Max(), {uv.Max().x, uv.Min().y}, packed},
        {{area.Min().x, area.Max().y}, uv.Min(), packed},
    }};
    Quad(corners, texture);
}

void Overlay::Quad(std::span<const OverlayVertex, 4> corners, const TexturePtr& texture) {
    static constexpr std::array<std::uint32_t, 6> kTwoTriangles{0, 1, 2, 0, 2, 3};
    Triangles(corners, kTwoTriangles, texture);
}

void Overlay::Triangles(std::span<const OverlayVertex> vertices, std::span<const std::uint32_t> indices,
                        const TexturePtr& texture) {
    // Only the last batch may grow; joining an earlier one would change what covers what.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip_)
        batches_.push_back({texture, clip_, std::uint32_t(indices_.size()), 0});
    batches_.back().indexCount += std::uint32_t(indices.size());
    // Indices count from the caller's first vertex, so they are shifted by the vertices already
    // held. This must come before those are appended.
    for (const std::uint32_t index : indices) indices_.push_back(std::uint32_t(vertices_.size()) + index);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

OverlayPainter::OverlayPainter(int order, std::function<void(Overlay&)> paint) {
    Painters().emplace(order, std::move(paint));
}

void OverlayPainter::PaintAll(Overlay& overlay) {
    for (const auto& [order, paint] : Painters()) {
        // Keeps one painter's clip from cutting the next one's drawing.
        overlay.SetClip(std::nullopt);
        paint(overlay);
    }
}

} // namespace sixfold
