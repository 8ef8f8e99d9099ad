#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace sixfold {

/// Icons are drawn on a square of this size.
inline constexpr float kIconViewSize = 512;

/// The SVG elements of a white icon; empty for an unknown name. The first call reads the icon set.
std::string_view IconShapes(std::string_view name);

/// Draws SVG elements that were written for a picture of `viewSize`, stretched to that many pixels.
Image Rasterize(std::string_view shapes, Vec2 viewSize, int width, int height);

} // namespace sixfold
