#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace sixfold {

/// A part of a texture. Texture coordinates start at the top left.
struct Patch {
    std::shared_ptr<const Texture> texture;
    Rect uv{0, 0, 1, 1};
    Vec2 pixels;
};

/// Packs glyphs and pictures into shared textures, so that a screen takes few draw calls.
class Atlas {
public:
    static constexpr int kLargestImage = 512;

    /// The image must be no larger than `kLargestImage` either way. An empty one gives a patch without a texture.
    Patch Add(const Image& image);
    int PageCount() const { return pageCount_; }

private:
    struct Shelf {
        int top;
        int height;
        int used;
    };

    Shelf& ShelfFor(int width, int height);

    std::shared_ptr<Texture> page_;
    std::vector<Shelf> shelves_;
    int pageCount_ = 0;
};

} // namespace sixfold
