#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace sixfold {

/// RGBA pixels with straight alpha, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int width, int height) : width(width), height(height), pixels(std::size_t(width) * height * 4) {}
    std::uint8_t* At(int x, int y) { return &pixels[(std::size_t(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }
};

class GpuTexture;

/// An image to draw with. It needs no window: the pixels reach the device when first drawn, and again after `Edit`.
/// Texture coordinate (0, 0) is the image's top left corner.
class Texture {
public:
    enum class Sampling { Smooth, Sharp, Tiled };

    explicit Texture(Image image, Sampling sampling = Sampling::Smooth)
        : image_(std::move(image)), sampling_(sampling) {}

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const Image& Pixels() const { return image_; }
    /// For atlases that fill up as they are used: only the rows named are sent again. The size must stay.
    Image& Edit(int firstRow, int rowCount) {
        changedFrom_ = std::min(changedFrom_, firstRow);
        changedTo_ = std::max(changedTo_, firstRow + rowCount);
        return image_;
    }
    Image& Edit() { return Edit(0, Height()); }
    /// Edited since the device last had the pixels.
    bool HasEdits() const { return changedFrom_ < changedTo_; }

private:
    friend class GpuTexture;
    Image image_;
    Sampling sampling_;
    mutable int changedFrom_ = image_.height;
    mutable int changedTo_ = 0;
    mutable std::shared_ptr<GpuTexture> gpu_;
};

} // namespace sixfold
