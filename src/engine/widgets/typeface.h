#pragma once

#include "engine/render/texture.h"
#include "engine/widgets/font.h"

namespace sixfold {

/// Glyphs are drawn this many times too wide and squeezed on screen, so that they can sit between pixels.
inline constexpr int kGlyphOversampling = 2;

/// A white glyph and the place of its top left corner from the pen on the baseline, in image pixels with y up.
struct GlyphImage {
    Image image;
    int left = 0;
    int top = 0;
};

/// How far the pen moves, as a share of the font size. Independent of the screen, so text wraps alike everywhere.
float GlyphAdvance(Font font, char32_t character);
float Kerning(Font font, char32_t first, char32_t second);
/// The height of capitals as a share of the font size.
float CapHeight(Font font);

GlyphImage RenderGlyph(Font font, char32_t character, int pixelSize);

} // namespace sixfold
