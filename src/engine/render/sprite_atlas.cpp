/*
 * Draws sprites from distance formulas into the cells of one shared texture. `Place` finds the
 * cell of a shape, has it painted on the first request and returns a texture coordinate. Painting
 * sends the centre of each pixel through `Coverage` for alpha and `Brightness` for grey, then
 * stores the grey multiplied by alpha. The texture and the record of painted cells last for the
 * whole program, and a cell stays transparent until `Place` is called for its shape.
 */
#include "engine/render/sprite_atlas.h"

#include <bitset>

#include "engine/render/matrix.h"
#include "engine/render/noise.h"

namespace sixfold {
namespace {

constexpr int kCellSize = 128;
// With one more row than columns there are 5 * 6 = 30 cells for the 27 shapes. Shapes numbered 30
// or higher need a larger grid.
constexpr int kCellsAcross = 5;
// The width of a pixel in sprite units, as a cell spans -1 to 1.
constexpr float kPixel = 2.0F / kCellSize;

/// Coverage of the inside of an outline, given the signed distance to it.
float Inside(float distance) { return Clamp01(0.5F - distance / (1.5F * kPixel)); }

// Falls from 1 on the outline to 0 at `reach` on either side; the square makes it 0.25 halfway.
float Fade(float distance, float reach) {
    const float near = Clamp01(1 - std::abs(distance) / reach);
    return near * near;
}

/// A crisp line along an outline, with a halo that is stronger on the inside.
float Outline(float distance, float halfWidth) {
    const float halo = distance < 0 ? 0.4F * Fade(distance, 0.4F) : 0.35F * Fade(distance, 0.11F);
    return std::max(Inside(std::abs(distance) - halfWidth), halo);
}

// Projects `p` on the line through `a` and `b`. The two must differ, or the division is by zero.
float ToSegment(Vec2 p, Vec2 a, Vec2 b) {
    return DistanceBetween(p, Lerp(a, b, Dot(p - a, b - a) / Dot(b - a, b - a)));
}

Vec2 Abs(Vec2 p) { return {std::abs(p.x), std::abs(p.y)}; }

/// Folds the plane into half of one of `count` equal wedges around +y.
Vec2 Fold(Vec2 p, int count) {
    const float wedge = 2 * kPi / float(count);
    // The angle runs from +y. With six wedges of 60 degrees, a point at 50 degrees becomes 80,
    // wraps to 20 and ends at |20 - 30| = 10. The result has x >= 0, so whatever is drawn there
    // appears mirrored in each wedge.
    const float angle = std::abs(Wrap(std::atan2(p.x, p.y) + wedge / 2, wedge) - wedge / 2);
    return Vec2{std::sin(angle), std::cos(angle)} * p.Length();
}

float Rune(Vec2 p) {
    const float radius = p.Length();
    const Vec2 sixth = Fold(p, 6), mark = Fold(p, 18);
    const float rings = std::min(std::abs(radius - 0.93F), std::abs(radius - 0.72F));
    const float petals =
        std::min(ToSegment(sixth, {0, 0.72F}, {0.11F, 0.45F}), ToSegment(sixth, {0.11F, 0.45F}, {0, 0.2F}));
    const float letters =
        std::min(ToSegment(mark, {0, 0.77F}, {0.045F, 0.825F}), ToSegment(mark, {0, 0.88F}, {0.045F, 0.825F}));
    // The smallest distance joins all the strokes into one drawing, so they share one line width
    // and one halo.
    const float line = std::min({rings, petals, letters, std::abs(radius - 0.2F)});
    return std::max(Inside(line - 0.012F), 0.3F * Fade(line, 0.07F));
}

float Splat(Vec2 p) {
    const float ragged = RoughNoise(p * 3.2F, 5) - 0.5F;
    // The threshold rises with the radius, from 0.62 in the middle to about 0.87 at 0.92, so drops
    // thin out towards the rim.
    const float drops = Noise(p * 7, 9) > 0.62F + p.Length() * 0.27F ? 1.0F : 0.0F;
    return std::max(Inside(p.Length() - 0.62F + ragged * 0.6F), drops * Inside(p.Length() - 0.92F));
}

float Snowflake(Vec2 p) {
    const Vec2 arm = Fold(p, 6);
    return Inside(std::min(ToSegment(arm, {}, {0, 0.88F}), ToSegment(arm, {0, 0.45F}, {0.22F, 0.68F})) - 0.06F);
}

// Takes y as up. The result may leave 0 to 1, as `Paint` clamps it. In the distances below, `min`
// joins two areas and `max` keeps what they have in common.
float Coverage(SpriteShape shape, Vec2 p) {
    const float radius = p.Length();
    const Vec2 a = Abs(p);
    switch (shape) {
    case SpriteShape::Solid: return 1;
    case SpriteShape::Glow: return Fade(radius, 1);
    case SpriteShape::Dot: return SmoothRamp(0.95F, 0.7F, radius);
    case SpriteShape::Smoke:
        return SmoothRamp(0.85F, 0.35F, radius + (RoughNoise(p * 2.4F, 3) - 0.5F) * 0.55F) *
               SmoothRamp(1, 0.8F, radius);
    case SpriteShape::Flame: {
        // Below -0.35 the flame is a round drop of full width. Above, y no longer counts and the
        // width narrows towards the tip, where the added 0.01 keeps the divisor off zero.
        const float width = p.y < -0.35F ? 1 : std::pow(InverseLerp(1.05F, -0.35F, p.y), 0.9F) + 0.01F;
        const Vec2 drop{(p.x + 0.1F * std::sin(p.y * 4)) / width, std::min(p.y + 0.35F, 0.0F)};
        return SmoothRamp(0.62F, 0.3F, drop.Length()) * SmoothRamp(1, 0.6F, p.y);
    }
    // The roots give four hollow sides: a point reaches 1 along an axis but only (0.25, 0.25) on
    // the diagonal.
    case SpriteShape::Star: return std::max(SmoothRamp(1, 0.75F, std::sqrt(a.x) + std::sqrt(a.y)), Fade(radius, 0.7F));
    // Dividing by 2.4, about the length of the slope (2.2, 1), brings this back to a true
    // distance, so the edge is as soft as on other shapes.
    case SpriteShape::Shard: return Inside((a.x * 2.2F + a.y - 0.95F) / 2.4F);
    case SpriteShape::Ring: return Outline(radius - 0.85F, 0.04F);
    case SpriteShape::Shockwave: return SmoothRamp(0.98F, 0.9F, radius) * Fade(std::min(radius - 0.9F, 0.0F), 0.45F);
    case SpriteShape::Rune: return Rune(p);
    // Height within a wedge is constant along a straight side, which makes this a hexagon with its
    // sides 0.77 from the centre.
    case SpriteShape::HexRing: return Outline(Fold(p, 6).y - 0.77F, 0.035F);
    case SpriteShape::SquareRing: return Outline(std::max(a.x, a.y) - 0.86F, 0.035F);
    case SpriteShape::Brackets: {
        const Vec2 quarter = Fold(p, 4);
        // A triangle with its tip at 0.66 and its base at 0.96, pointing at the centre. The ring
        // at 0.8 is cut away within 0.26 of it, leaving four arcs.
        const float arrow = std::max(quarter.y - 0.96F, (quarter.x * 1.5F + 0.66F - quarter.y) / 1.8F);
        return Inside(std::min(arrow, std::max(std::abs(radius - 0.8F) - 0.035F, 0.26F - quarter.x)));
    }
    case SpriteShape::Splat: return Splat(p);
    case SpriteShape::Plus: return Inside(std::max(std::min(a.x, a.y) - 0.24F, std::max(a.x, a.y) - 0.8F));
    case SpriteShape::Chevron: return Inside(ToSegment({a.x, p.y}, {0, 0.4F}, {0.65F, -0.3F}) - 0.2F);
    case SpriteShape::ChevronDown: return Coverage(SpriteShape::Chevron, -p);
    case SpriteShape::Bubble:
        return Inside(radius - 0.95F) *
               Clamp01(0.1F + 0.8F * Fade(radius - 0.95F, 0.4F) + Fade(DistanceBetween(p, {-0.38F, 0.45F}), 0.35F));
    case SpriteShape::Snowflake: return Snowflake(p);
    // Mirroring one circle in both axes leaves the lens where two circles overlap, 1.1 - 0.65 =
    // 0.45 to each side.
    case SpriteShape::Leaf: return Inside(DistanceBetween(a, {-0.65F, 0}) - 1.1F);
    case SpriteShape::Beam: return SmoothRamp(1, 0.2F, a.x);
    case SpriteShape::Bolt: {
        const float line =
            std::min({ToSegment(p, {0.2F, 0.9F}, {-0.25F, 0.1F}), ToSegment(p, {-0.25F, 0.1F}, {0.25F, -0.05F}),
                      ToSegment(p, {0.25F, -0.05F}, {-0.2F, -0.9F})});
        return std::max(Inside(line - 0.07F * (1.1F - a.y)), 0.5F * Fade(line, 0.3F) * SmoothRamp(1, 0.8F, a.y));
    }
    case SpriteShape::Shield:
        // Holding y at 0.2 makes the sides straight above that height; below it they curve in to a
        // point.
        return Inside(std::max(p.y - 0.85F + a.x * 0.25F,
                               DistanceBetween(Vec2{a.x, std::min(p.y, 0.2F)}, {-0.5F, 0.2F}) - 1.22F));
    case SpriteShape::Shade: return SmoothRamp(1, 0.25F, radius);
    case SpriteShape::Exclamation:
        return Inside(std::min(ToSegment(p, {0, 0.7F}, {0, -0.15F}) - 0.15F - p.y * 0.07F,
                               DistanceBetween(p, {0, -0.68F}) - 0.18F));
    case SpriteShape::Column: return SmoothRamp(1, 0.1F, a.x) * SmoothRamp(1, -0.8F, p.y) * SmoothRamp(-1, -0.65F, p.y);
    case SpriteShape::Crescent:
        return Inside(std::max(radius - 0.92F, 1.02F - DistanceBetween(p, {0, -0.36F}))) * SmoothRamp(-0.2F, 0.5F, p.y);
    }
    return 0;
}

/// Puffs are lit from above, and shards have a bright and a dark facet.
float Brightness(SpriteShape shape, Vec2 p) {
    // Uses the same noise arguments as the smoke in `Coverage`, so the shading follows the ragged
    // edge.
    if (shape == SpriteShape::Smoke) return Clamp01(0.62F + 0.4F * RoughNoise(p * 2.4F, 3) + 0.15F * p.y);
    if (shape == SpriteShape::Shard || shape == SpriteShape::Leaf) return p.x < 0 ? 1 : 0.75F;
    return 1;
}

Texture& Atlas() {
    static Texture atlas(Image(kCellSize * kCellsAcross, kCellSize * (kCellsAcross + 1)));
    return atlas;
}

void Paint(SpriteShape shape, int left, int top) {
    // Marks only the rows of this cell to be sent to the device again.
    Image& image = Atlas().Edit(top, kCellSize);
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            // Samples the middle of the pixel. Image rows run down while the sprite's y runs up,
            // hence the flip.
            const Vec2 p{(float(x) + 0.5F) * kPixel - 1, 1 - (float(y) + 0.5F) * kPixel};
            const float alpha = Clamp01(Coverage(shape, p)) * 255;
            std::uint8_t* pixel = image.At(left + x, top + y);
            std::fill_n(pixel, 3, std::uint8_t(alpha * Brightness(shape, p)));
            pixel[3] = std::uint8_t(alpha);
        }
    }
}

} // namespace

const Texture& SpriteAtlas::GetTexture() { return Atlas(); }

Vec2 SpriteAtlas::Place(SpriteShape shape, Vec2 point) {
    static std::bitset<static_cast<std::size_t>(kCellsAcross) * (kCellsAcross + 1)> painted;
    const int cell = static_cast<int>(shape);
    // Shape 7 lands in column 2 of row 1, so `left` is 256 and `top` 128. Its centre is then at
    // (320 / 640, 192 / 768) = (0.5, 0.25).
    const int left = cell % kCellsAcross * kCellSize, top = cell / kCellsAcross * kCellSize;
    if (!painted.test(cell)) Paint(shape, left, top);
    painted.set(cell);

    // Stopping a pixel short of the edge keeps the neighbours from bleeding in.
    constexpr float kHalf = kCellSize / 2.0F, kReach = kHalf - 1;
    return {(float(left) + kHalf + point.x * kReach) / float(Atlas().Width()),
            (float(top) + kHalf - point.y * kReach) / float(Atlas().Height())};
}

} // namespace sixfold
