#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace sixfold {

struct OverlayVertex {
    Vec2 position; ///< In pixels from the lower left of the screen.
    Vec2 uv;       ///< (0, 0) is the image's top left.
    PackedColor color{255, 255, 255, 255};
};

/// Collects the flat drawing that goes over the 3D view, in painting order. Runs that share a texture and a clip
/// rectangle become one draw call. Positions are pixels from the lower left; alpha is straight.
class Overlay {
public:
    using TexturePtr = std::shared_ptr<const Texture>;

    struct Batch {
        TexturePtr texture;
        std::optional<Rect> clip;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    /// Forgets what was collected and starts a frame of that size.
    void Begin(Vec2 size);
    Vec2 Size() const { return size_; }

    /// Later drawing is cut to this area; none lifts the limit.
    void SetClip(std::optional<Rect> clip) { clip_ = clip; }

    /// A flat colour, which costs much less than a textured quad.
    void Fill(Rect area, Color color);
    /// `uv` is the part of the image to show, measured from its top left.
    void Quad(Rect area, const TexturePtr& texture, Rect uv, Color color);
    /// Four corners in order around the quad. A null texture is plain white.
    void Quad(std::span<const OverlayVertex, 4> corners, const TexturePtr& texture);
    void Triangles(std::span<const OverlayVertex> vertices, std::span<const std::uint32_t> indices,
                   const TexturePtr& texture);

    const std::vector<OverlayVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<Batch>& Batches() const { return batches_; }

private:
    Vec2 size_;
    std::optional<Rect> clip_;
    std::vector<OverlayVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
};

/// A namespace-scope constant of this type has `paint` called for every frame that is really drawn, and in the
/// real-time loop for every frame, to tell whether anything changed; lowest `order` first.
class OverlayPainter {
public:
    OverlayPainter(int order, std::function<void(Overlay&)> paint);
    static void PaintAll(Overlay& overlay);
};

} // namespace sixfold
