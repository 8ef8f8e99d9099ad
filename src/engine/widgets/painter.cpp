/*
 * Draws the interface as textured quads on the overlay, from back to front. `PaintInterface` gives
 * each enabled widget a `Painter` bound to its placement, and the widget's calls turn local
 * coordinates into screen vertices. Glyphs and vector art are rasterised at the pixel size they
 * are shown at and kept in the shared `pictures`, so later frames only look them up.
 */
#include "engine/widgets/painter.h"

#include "engine/core/engine.h"
#include "engine/render/overlay.h"
#include "engine/widgets/pointer.h"
#include "engine/widgets/typeface.h"
#include "engine/widgets/vector_art.h"
#include "engine/widgets/widget.h"

#include <map>
#include <tuple>
#include <unordered_map>

namespace sixfold {
namespace {

/// Beyond this, sizes that were needed once (by a tween, or before the window was resized) are let go.
constexpr int kMostAtlasPages = 6;
constexpr int kLargestGlyph = 160;

struct Glyph {
    Patch patch;
    /// Of its top left corner from the pen, in the patch's pixels.
    Vec2 offset;
};

struct Pictures {
    Atlas atlas;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::map<std::tuple<std::string, int, int>, Patch> art;
};

Pictures pictures;
const RestartHook forgetPictures([] { pictures = {}; });

const Glyph& GlyphOf(Font font, char32_t character, int pixelSize) {
    // Packs font, size and character into separate bits. The size is capped at `kLargestGlyph`, so
    // it stays within its 16 bits.
    const std::uint64_t key = std::uint64_t(font) << 48U | std::uint64_t(pixelSize) << 32U | character;
    const auto [entry, isNew] = pictures.glyphs.try_emplace(key);
    if (isNew) {
        const GlyphImage drawn = RenderGlyph(font, character, pixelSize);
        // A glyph without pixels is stored too, with a patch that has no texture, so it is not
        // rendered again.
        entry->second = {pictures.atlas.Add(drawn.image), {float(drawn.left), float(drawn.top)}};
    }
    return entry->second;
}

void PaintInterface(Overlay& overlay) {
    // Emptied only between frames, because `GlyphOf` hands out references into the map that must
    // hold while a widget paints.
    if (pictures.atlas.PageCount() > kMostAtlasPages) pictures = {};
    for (const auto& [object, widget, placement] : VisibleObjects()) {
        // Only this widget is skipped; its children have entries of their own.
        if (!widget || !widget->IsEnabled()) continue;
        overlay.SetClip(placement.clip);
        Painter painter(overlay, placement);
        widget->Paint(painter, placement.size);
    }
    // The pointer comes last and without a clip, so it lies over everything and no panel cuts it
    // off.
    overlay.SetClip(std::nullopt);
    PaintPointer(overlay);
}

const OverlayPainter interfacePainter(0, PaintInterface);

} // namespace

Painter::Painter(Overlay& overlay, const Placement& placement)
    : overlay_(overlay), placement_(placement), upright_(placement.basis.x.y == 0 && placement.basis.y.x == 0) {}

// Taken from the placed up axis, so it includes the scale of the widget and of its ancestors.
float Painter::PixelsPerUnit() const { return placement_.basis.y.Length(); }

Patch Painter::Art(const std::string& name, std::string_view shapes, Vec2 viewSize, Vec2 pixels) {
    const int width = Clamp(RoundToInt(pixels.x), 1, Atlas::kLargestImage);
    const int height = Clamp(RoundToInt(pixels.y), 1, Atlas::kLargestImage);
    // The key holds the name but not the shapes or view size, so a name must stand for the same
    // picture everywhere. Each pixel size gets its own entry.
    const auto [entry, isNew] = pictures.art.try_emplace({name, width, height});
    if (isNew) entry->second = pictures.atlas.Add(Rasterize(shapes, viewSize, width, height));
    return entry->second;
}

Vec2 Painter::Snapped(Vec2 local) const {
    const Vec2 point = placement_.basis.Point(local);
    // Just under a half, so that the edges of a widget that sits exactly between pixels all go the same way.
    constexpr float kRounding = 0.49F;
    // A coordinate of 10.5 goes to 10 and 10.52 to 11. Turned widgets are not snapped, as rounding
    // their corners one by one would bend them.
    return upright_ ? Vec2{std::floor(point.x + kRounding), std::floor(point.y + kRounding)} : point;
}

OverlayVertex Painter::Corner(Vec2 screenPoint, const Patch& patch, Vec2 share, Color color) const {
    const float shade = placement_.shade;
    // Shares count from the bottom and texture coordinates from the top, hence the flip.
    const Vec2 uv = patch.uv.Min() + patch.uv.Size() * Vec2{share.x, 1 - share.y};
    return {screenPoint, uv, Pack(color * Color{shade, shade, shade, placement_.alpha})};
}

void Painter::Quad(Vec2 min, Vec2 max, const Patch& patch, Vec2 partMin, Vec2 partMax, Color color) {
    if (max.x <= min.x || max.y <= min.y || color.a <= 0) return;
    const std::array corners{
        Corner(Snapped(min), patch, partMin, color),
        Corner(Snapped({max.x, min.y}), patch, {partMax.x, partMin.y}, color),
        Corner(Snapped(max), patch, partMax, color),
        Corner(Snapped({min.x, max.y}), patch, {partMin.x, partMax.y}, color),
    };
    overlay_.Quad(corners, patch.texture);
}

// Fills the area like a clock hand, clockwise from the top, up to `share` of a full turn.
void Painter::Sector(Rect area, const Patch& patch, float share, Color color) {
    constexpr Vec2 kMiddle{0.5F, 0.5F};
    const auto at = [&](Vec2 spot) {
        return Corner(placement_.basis.Point(area.Min() + area.Size() * spot), patch, spot, color);
    };
    const auto rim = [&](float turn) {
        const Vec2 ray{std::sin(turn * 2 * kPi), std::cos(turn * 2 * kPi)};
        // Dividing by the longer component pushes the ray out to the edge of the square: an eighth
        // of a turn lands on the corner (1, 1).
        return at(kMiddle + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y))));
    };
    // Every eighth of a turn ends on a corner or the middle of a side, so each is one triangle.
    constexpr int kEighths = 8;
    // A share of 0.3 takes three slices, from 0, 0.125 and 0.25, the last cut short at 0.3; a
    // share of 0 draws nothing.
    for (int i = 0; float(i) / kEighths < share; ++i) {
        const OverlayVertex end = rim(std::min(float(i + 1) / kEighths, share));
        // Repeating the end point folds the quad into a triangle.
        overlay_.Quad(std::array{at(kMiddle), rim(float(i) / kEighths), end, end}, patch.texture);
    }
}

void Painter::Glyph(Font font, char32_t character, float fontSize, Vec2 pen, Color top, Color bottom) {
    const float wantedSize = fontSize * PixelsPerUnit();
    const int pixelSize = std::min(RoundToInt(wantedSize), kLargestGlyph);
    if (pixelSize < 2) return;
    const auto& [patch, offset] = GlyphOf(font, character, pixelSize);
    if (!patch.texture) return;

    // Rows of the glyph fall on rows of the screen, which keeps stems sharp; across, it may sit between pixels.
    const Basis& basis = placement_.basis;
    // Below the cap one row of the glyph covers one pixel. At the cap the glyph is stretched: a
    // wanted size of 400 makes each of its rows 2.5 pixels high.
    const float unitsPerRow = pixelSize < kLargestGlyph ? 1 / PixelsPerUnit() : fontSize / kLargestGlyph;
    // Across, the exact font size is kept even though `pixelSize` was rounded, so letters fit the
    // widths of the layout.
    const Basis glyph{basis.x * (fontSize / float(pixelSize) / kGlyphOversampling),
                      basis.y * unitsPerRow,
                      {basis.Point(pen).x, Snapped(pen).y}};
    const auto at = [&](Vec2 share, Color color) {
        // `offset` leads to the top left corner, so a share of 1 in y adds nothing and 0 goes down
        // by the full height.
        return Corner(glyph.Point(offset + patch.pixels * Vec2{share.x, share.y - 1}), patch, share, color);
    };
    overlay_.Quad(std::array{at({0, 0}, bottom), at({1, 0}, bottom), at({1, 1}, top), at({0, 1}, top)}, patch.texture);
}

} // namespace sixfold
