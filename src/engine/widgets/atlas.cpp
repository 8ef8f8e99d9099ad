/*
 * Packs images into square pages, row by row. `Add` asks `ShelfFor` for a shelf with room, claims
 * width on it and copies the pixels into the current page. `shelves_` describes the newest page
 * alone, so room left on an earlier page is not used again; such a page lives on through the
 * patches that share it.
 */
#include "engine/widgets/atlas.h"

#include <algorithm>
#include <cstring>

namespace sixfold {
namespace {

constexpr int kPageSize = 1024;
/// Each image's edge is repeated this far, so that filtering never picks up a neighbour.
constexpr int kBorder = 1;
constexpr int kShelfStep = 8;

} // namespace

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    // Rounding up lets images of similar height share a shelf: heights 19 and 23 both become 24.
    height = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : shelves_) {
        if (shelf.height == height && shelf.used + width <= kPageSize) {
            return shelf;
        }
    }
    int top = shelves_.empty() ? 0 : shelves_.back().top + shelves_.back().height;
    if (!page_ || top + height > kPageSize) {
        page_ = std::make_shared<Texture>(Image(kPageSize, kPageSize));
        shelves_.clear();
        ++pageCount_;
        top = 0;
    }
    // The reference holds only until the next call, which may grow or clear the vector.
    return shelves_.emplace_back(Shelf{top, height, 0});
}

Patch Atlas::Add(const Image& image) {
    if (image.pixels.empty()) {
        return {};
    }
    Shelf& shelf = ShelfFor(image.width + 2 * kBorder, image.height + 2 * kBorder);
    const int left = shelf.used + kBorder;
    const int top = shelf.top + kBorder;
    shelf.used += image.width + 2 * kBorder;

    Image& page = page_->Edit();
    for (int y = -kBorder; y < image.height + kBorder; ++y) {
        for (int x = -kBorder; x < image.width + kBorder; ++x) {
            const std::uint8_t* pixel = image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
            std::memcpy(page.At(left + x, top + y), pixel, 4);
        }
    }
    const auto share = [](int pixels) { return float(pixels) / kPageSize; };
    const Rect uv{share(left), share(top), share(image.width), share(image.height)};
    return {page_, uv, {float(image.width), float(image.height)}};
}

} // namespace sixfold
