#include "engine/widgets/typeface.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/widgets/utf8.h"

namespace sixfold {
namespace {

constexpr std::array kFontFiles{
    "alegreya-sans-latin-500-normal.woff2",
    "alegreya-sans-latin-700-normal.woff2",
    "alegreya-sans-latin-500-italic.woff2",
    "cinzel-latin-700-normal.woff2",
};

/// Large enough that whole-pixel metrics are as good as exact.
constexpr int kMeasuringSize = 1000;
constexpr int kDotsPerInch = 72;
/// Light strokes on a dark ground look thinner than they are; this thickens partly covered pixels.
constexpr float kCoverageGamma = 0.8F;

using FontHandle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

FontHandle Open(Font font, int hinting) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        throw std::runtime_error(std::string("Text cannot be drawn: ") + TTF_GetError());
    }
    FontHandle handle(TTF_OpenFont(FontFile(font).c_str(), kMeasuringSize), &TTF_CloseFont);
    if (!handle) {
        throw std::runtime_error("Cannot open the font " + FontFile(font).string() + ": " + TTF_GetError());
    }
    TTF_SetFontHinting(handle.get(), hinting);
    return handle;
}

/// A font opened for measuring, with what has been measured so far.
struct Ruler {
    FontHandle handle{nullptr, &TTF_CloseFont};
    std::unordered_map<char32_t, float> advances;
    std::unordered_map<std::uint64_t, float> kernings;
    float capHeight = 0.0F;
};

Ruler& RulerOf(Font font) {
    static std::array<Ruler, kFontFiles.size()> rulers;
    Ruler& ruler = rulers.at(std::size_t(font));
    if (!ruler.handle) {
        ruler.handle = Open(font, TTF_HINTING_NONE);
        int top = 0;
        TTF_GlyphMetrics32(ruler.handle.get(), U'H', nullptr, nullptr, nullptr, &top, nullptr);
        ruler.capHeight = float(top) / kMeasuringSize;
    }
    return ruler;
}

TTF_Font* RendererOf(Font font, int pixelSize) {
    struct Renderer {
        FontHandle handle{nullptr, &TTF_CloseFont};
        int pixelSize = 0;
    };
    static std::array<Renderer, kFontFiles.size()> renderers;
    Renderer& renderer = renderers.at(std::size_t(font));
    if (!renderer.handle) {
        renderer.handle = Open(font, TTF_HINTING_LIGHT);
    }
    if (renderer.pixelSize != pixelSize) {
        TTF_SetFontSizeDPI(renderer.handle.get(), pixelSize, kDotsPerInch * kGlyphOversampling, kDotsPerInch);
        renderer.pixelSize = pixelSize;
    }
    return renderer.handle.get();
}

std::uint8_t Coverage(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + std::size_t(y) * surface.pitch;
    return std::uint8_t(reinterpret_cast<const std::uint32_t*>(row)[x] >> surface.format->Ashift);
}

/// The covered pixels with a clear border of one pixel; empty for a blank.
SDL_Rect InkOf(const SDL_Surface& surface) {
    SDL_Rect ink{};
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            const SDL_Rect around{x - 1, y - 1, 3, 3};
            if (Coverage(surface, x, y) > 0) {
                SDL_UnionRect(&ink, &around, &ink);
            }
        }
    }
    return ink;
}

} // namespace

std::filesystem::path AssetFolder() {
    static const std::filesystem::path folder = [] {
        const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
        return std::filesystem::path(base ? base.get() : ".") / "assets";
    }();
    return folder;
}

std::filesystem::path FontFile(Font font) { return AssetFolder() / kFontFiles.at(std::size_t(font)); }

float GlyphAdvance(Font font, char32_t character) {
    Ruler& ruler = RulerOf(font);
    const auto [entry, isNew] = ruler.advances.try_emplace(character);
    if (isNew) {
        int advance = 0;
        TTF_GlyphMetrics32(ruler.handle.get(), character, nullptr, nullptr, nullptr, nullptr, &advance);
        entry->second = float(advance) / kMeasuringSize;
    }
    return entry->second;
}

float Kerning(Font font, char32_t first, char32_t second) {
    Ruler& ruler = RulerOf(font);
    const auto [entry, isNew] = ruler.kernings.try_emplace(std::uint64_t(first) << 32 | second);
    if (isNew) {
        // Only whole strings are kerned. The bars keep overhanging strokes out of the measure.
        const std::string pair = EncodeUtf8(std::u32string{U'|', first, second, U'|'});
        int width = 0;
        TTF_SizeUTF8(ruler.handle.get(), pair.c_str(), &width, nullptr);
        const float unkerned = 2 * GlyphAdvance(font, U'|') + GlyphAdvance(font, first) + GlyphAdvance(font, second);
        entry->second = float(width) / kMeasuringSize - unkerned;
    }
    return entry->second;
}

float CapHeight(Font font) { return RulerOf(font).capHeight; }

GlyphImage RenderGlyph(Font font, char32_t character, int pixelSize) {
    TTF_Font* renderer = RendererOf(font, pixelSize);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderGlyph32_Blended(renderer, character, SDL_Color{255, 255, 255, 255}), &SDL_FreeSurface);
    if (!surface) {
        return {};
    }
    // The surface starts at the pen and the ascent, or farther out where the glyph reaches beyond them.
    int left = 0;
    int top = 0;
    TTF_GlyphMetrics32(renderer, character, &left, nullptr, nullptr, &top, nullptr);
    const SDL_Rect ink = InkOf(*surface);
    GlyphImage glyph{Image(ink.w, ink.h), std::min(left, 0) + ink.x, std::max(top, TTF_FontAscent(renderer)) - ink.y};
    for (int y = 0; y < ink.h; ++y) {
        for (int x = 0; x < ink.w; ++x) {
            const SDL_Point source{ink.x + x, ink.y + y};
            const bool inside = SDL_PointInRect(&source, &surface->clip_rect);
            const float coverage = inside ? float(Coverage(*surface, source.x, source.y)) / 255.0F : 0.0F;
            std::uint8_t* pixel = glyph.image.At(x, y);
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = std::uint8_t(std::lround(std::pow(coverage, kCoverageGamma) * 255.0F));
        }
    }
    return glyph;
}

} // namespace sixfold
