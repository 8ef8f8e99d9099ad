/*
 * Paints patterns of light and dark on the CPU and keeps each requested pair as one texture. When
 * a pair is not yet in the cache, two sheets are painted at the same time and packed into one
 * colour channel each. A sheet works in signed brightness around 0: strokes blend with what is
 * already there while washes add to it, so strokes go first and joints stay crisp above them.
 * Pixel writes wrap, so a stroke that leaves one side comes back on the other.
 */
#include "engine/render/patterns.h"

#include <array>
#include <future>
#include <map>

#include "engine/core/lists.h"
#include "engine/render/matrix.h"
#include "engine/render/noise.h"

namespace sixfold {
namespace {

constexpr int kSize = 384;

/// A square of brightness that wraps at its edges; 0 leaves a colour alone. Places run from 0 to 1.
class Sheet {
public:
    /// Each pixel on its own, so bands of rows are washed at once: a wash of cells takes a single core over ten
    /// milliseconds, and a battle's first frame waits for it.
    template <class Shade> void Wash(Shade shade) {
        // With 384 rows each band gets 96 of its own, so the threads never write the same pixel
        // and need no lock. `shade` runs on all of them at once and must not change shared state.
        constexpr int kBands = 4;
        std::array<std::future<void>, kBands> bands;
        for (int band = 0; band < kBands; ++band) {
            bands.at(band) = std::async(std::launch::async, [this, shade, band] {
                for (int y = band * kSize / kBands; y < (band + 1) * kSize / kBands; ++y) {
                    for (int x = 0; x < kSize; ++x) At(x, y) += shade(Vec2{float(x), float(y)} / kSize);
                }
            });
        }
        // Waits for each band and passes on an exception thrown in it.
        for (std::future<void>& band : bands) band.get();
    }

    /// A brush stroke that narrows to `tip` of its width, with sizes in pixels.
    void Stroke(Vec2 start, Vec2 run, float width, float tip, float shade) {
        const Vec2 end = start + run;
        const float margin = width + 1;
        for (int y = int(std::min(start.y, end.y) - margin); y <= int(std::max(start.y, end.y) + margin); ++y) {
            for (int x = int(std::min(start.x, end.x) - margin); x <= int(std::max(start.x, end.x) + margin); ++x) {
                const Vec2 p{float(x), float(y)};
                // The nearest point of the stroke's middle line, as a fraction of `run`. Clamping
                // rounds off both ends. `run` must not be zero, since its squared length is the
                // divisor.
                const float along = Clamp01(Dot(p - start, run) / Dot(run, run));
                // `width` is measured from the middle line, so it is half the stroke's breadth.
                // The 0.5 spreads the edge over one pixel: with width 8 and tip 0.6 the far end
                // reaches 4.8 pixels, and a pixel just there is half covered.
                const float cover =
                    Clamp01(Lerp(width, width * tip, along) - DistanceBetween(p, start + run * along) + 0.5F);
                // Even full cover lets a fifth of the earlier paint through.
                At(x, y) = Lerp(At(x, y), shade, cover * 0.8F);
            }
        }
    }

    /// Many strokes in about one direction.
    void Dabs(int count, float angle, float angleSpread, Vec2 length, float width, float tip, Vec2 shade) {
        for (int i = 0; i < count; ++i) {
            // Starting a whole sheet in keeps coordinates positive when a stroke runs left or up,
            // as the longest is 90 pixels. `At` wraps them back.
            const Vec2 start{dice_.Between(kSize, 2 * kSize), dice_.Between(kSize, 2 * kSize)};
            const float turn = (angle + dice_.Signed() * angleSpread) * kDegToRad;
            const Vec2 run = Vec2{std::cos(turn), std::sin(turn)} * dice_.Between(length);
            Stroke(start, run, width * dice_.Between(0.7F, 1.2F), tip, dice_.Between(shade));
        }
    }

    // Neither coordinate may be negative, because % would keep the sign and index outside the
    // sheet.
    float& At(int x, int y) { return values_[y % kSize * kSize + x % kSize]; }

private:
    std::vector<float> values_ = std::vector<float>(std::size_t{kSize} * kSize);
    // The fixed seed gives a pattern the same strokes on each run.
    Dice dice_{1};
};

struct Cell {
    float toEdge = 0; ///< In cell widths.
    float tone = 0;   ///< From -1 to 1, the same all over the cell.
    Vec2 offset;      ///< From the cell's middle.
};

/// Irregular cells, `count` across.
Cell CellAt(Vec2 place, int count, float irregularity) {
    // A cell's shifted middle may lie nearer than that of the cell `place` falls in, so the
    // neighbours on all sides are searched too.
    const Vec2 p = place * float(count);
    float nearest = kInfinity, second = kInfinity;
    Cell cell;
    for (int y = int(p.y) - 1; y <= int(p.y) + 1; ++y) {
        for (int x = int(p.x) - 1; x <= int(p.x) + 1; ++x) {
            // Wrapping the cell numbers makes the pattern tile: with 15 across, cell -1 takes the
            // bits of cell 14 and cell 15 those of cell 0.
            const std::uint32_t bits = Scramble((x + count) % count + (y + count) % count * 977 + 1);
            const auto part = [bits](unsigned shift) { return float((bits >> shift) & 0xFFU) / 255 - 0.5F; };
            const Vec2 offset =
                p - Vec2{float(x) + 0.5F + part(0) * irregularity, float(y) + 0.5F + part(8) * irregularity};
            const float squared = Dot(offset, offset);
            // Must run before `nearest` changes, so that a beaten nearest becomes the second. With
            // nearest 4 and a new 1, second becomes 4 and nearest then 1.
            second = std::min(second, std::max(squared, nearest));
            if (squared >= nearest) continue;
            nearest = squared;
            cell = {0, part(16) * 2, offset};
        }
    }
    // Both middles are equally far on the border between two cells, so this is 0 there and grows
    // inwards.
    cell.toEdge = (std::sqrt(second) - std::sqrt(nearest)) / 2;
    return cell;
}

/// Rectangles in courses, each course shifted by `stagger` of a block.
Cell BlockAt(Vec2 place, int across, int courses, float stagger) {
    // For the top to meet the bottom, `stagger` times `courses` should come to about a whole
    // number of blocks, as 8 times 0.375 is 3.
    const int course = int(place.y * float(courses));
    const float x = place.x * float(across) + stagger * float(course);
    const Vec2 offset{x - std::floor(x) - 0.5F, place.y * float(courses) - float(course) - 0.5F};
    // Both distances are in course heights, which keeps upright and level joints equally thick.
    // With 5 across and 8 courses a block is 8 / 5 = 1.6 times as wide as tall.
    const float toEdge =
        std::min((0.5F - std::abs(offset.x)) * float(courses) / float(across), 0.5F - std::abs(offset.y));
    // The remainder gives a block cut by the right edge the same tone as its other half on the
    // left.
    return {toEdge, Hash01(int(x) % across, course) * 2 - 1, offset};
}

float Blotches(Vec2 place, int count, int seed) { return Noise(place * float(count), seed, count) * 2 - 1; }

/// Dark joints, a tone for each stone and a painted highlight along its sunny edge.
float Masonry(const Cell& cell, float joint, float depth) {
    // The direction has length 1, so the product runs from 1 on the lit side to -1 on the opposite
    // one, which is darkened instead.
    const float bevel = SmoothRamp(joint * 3.5F, joint, cell.toEdge) * Dot(cell.offset.Normalized(), {0.6F, -0.8F});
    return Lerp(-depth, 0.02F + cell.tone * 0.075F + bevel * 0.07F,
                SmoothRamp(joint * 0.3F, joint * 1.2F, cell.toEdge));
}

float Plate(Vec2 place) {
    const Cell cell = BlockAt(place, 2, 4, 0.5F);
    // Taking absolute values folds the four corners into one, so one distance serves four rivets.
    // Doubling x allows for blocks twice as wide as tall: the rivets come out round, 0.13 course
    // heights from both edges.
    const float toRivet = DistanceBetween(Vec2{std::abs(cell.offset.x) * 2, std::abs(cell.offset.y)}, {0.87F, 0.37F});
    return Masonry(cell, 0.022F, 0.3F) + 0.3F * SmoothRamp(0.03F, 0.015F, toRivet) -
           0.15F * SmoothRamp(0.05F, 0.035F, toRivet);
}

Sheet Paint(Pattern pattern) {
    Sheet sheet;
    switch (pattern) {
    case Pattern::None: break;
    case Pattern::Grass:
        sheet.Dabs(420, 160, 30, {14, 30}, 8, 0.6F, {-0.07F, 0.06F});
        sheet.Dabs(900, 175, 28, {7, 14}, 1.6F, 0.2F, {-0.15F, -0.05F});
        sheet.Dabs(800, 175, 28, {7, 13}, 1.5F, 0.2F, {0.05F, 0.15F});
        break;
    case Pattern::Dirt:
        sheet.Dabs(500, 80, 40, {10, 28}, 7, 0.7F, {-0.07F, 0.06F});
        sheet.Dabs(160, 0, 180, {1, 3}, 2.2F, 1, {-0.2F, -0.1F});
        sheet.Dabs(200, 0, 180, {1, 4}, 2.2F, 1, {0.08F, 0.2F});
        break;
    case Pattern::Cobbles: sheet.Wash([](Vec2 p) { return Masonry(CellAt(p, 15, 0.7F), 0.065F, 0.22F); }); break;
    case Pattern::Flagstones:
        sheet.Dabs(400, 60, 50, {8, 24}, 6, 0.7F, {-0.04F, 0.04F});
        sheet.Wash([](Vec2 p) {
            Cell cell = BlockAt(p, 5, 8, 0.375F);
            // Moves the edge in and out by up to about half a joint, so the stones look worn.
            cell.toEdge += Blotches(p, 40, 1) * 0.018F;
            return Masonry(cell, 0.035F, 0.2F);
        });
        break;
    case Pattern::Sand:
        sheet.Dabs(400, 80, 20, {14, 30}, 6, 0.6F, {-0.03F, 0.03F});
        sheet.Wash([](Vec2 p) {
            // 14 and 3 are whole numbers, so the waves meet again across both pairs of edges.
            const float wave = Wrap(p.x * 14 + p.y * 3 + Blotches(p, 4, 2) * 1.1F, 1);
            // Each ripple climbs over 0.8 of its length and drops over the last 0.2. Subtracting
            // 0.5 centres it on 0.
            return (std::min(wave / 0.8F, (1 - wave) / 0.2F) - 0.5F) * (0.06F + Blotches(p, 3, 7) * 0.05F);
        });
        break;
    case Pattern::Snow:
        sheet.Dabs(320, 70, 15, {24, 60}, 7, 0.2F, {-0.05F, 0.03F});
        sheet.Dabs(140, 0, 180, {1, 2}, 1, 1, {0.08F, 0.16F});
        break;
    case Pattern::Plates:
        sheet.Dabs(260, 90, 70, {10, 40}, 5, 0.3F, {-0.045F, 0.04F});
        sheet.Wash(Plate);
        break;
    case Pattern::Planks:
        sheet.Dabs(900, 0, 2, {30, 90}, 1.3F, 0.3F, {-0.1F, 0.07F});
        sheet.Wash([](Vec2 p) { return Masonry(BlockAt(p, 2, 14, 0.357F), 0.06F, 0.35F); });
        break;
    case Pattern::Cracks:
        sheet.Dabs(420, 40, 60, {10, 26}, 7, 0.7F, {-0.06F, 0.06F});
        // The factor varies from place to place, so some cracks nearly vanish.
        sheet.Wash(
            [](Vec2 p) { return Masonry(CellAt(p, 6, 0.95F), 0.022F, 0.25F) * (0.62F + Blotches(p, 4, 3) * 0.45F); });
        break;
    case Pattern::Ripples:
        sheet.Dabs(260, 90, 8, {30, 70}, 7, 0.3F, {-0.07F, 0.06F});
        sheet.Dabs(130, 90, 8, {10, 34}, 1.6F, 0.3F, {0.2F, 0.45F});
        break;
    }
    return sheet;
}

Image PaintPair(Pattern ground, Pattern paving) {
    Image image(kSize, kSize);
    // The paving is painted meanwhile.
    std::future<Sheet> paved = std::async(std::launch::async, Paint, paving);
    // Braces evaluate from left to right, so the ground is painted on this thread before `get`
    // waits for the paving.
    std::array sheets{Paint(ground), paved.get()};
    for (int channel = 0; channel < Count(sheets); ++channel) {
        for (int y = 0; y < kSize; ++y) {
            // Brightness 0 is stored as 127, -1 as 0 and 1 as 255; anything beyond is clamped.
            for (int x = 0; x < kSize; ++x)
                image.At(x, y)[channel] = std::uint8_t(Clamp01(0.5F + sheets.at(channel).At(x, y) / 2) * 255);
        }
    }
    return image;
}

} // namespace

// Map entries do not move when others are added and none is erased, so a returned reference stays
// valid. The map has no lock, so calls must not overlap. Swapping the two patterns makes a
// separate texture.
const Texture& PatternTexture(Pattern ground, Pattern paving) {
    static std::map<std::pair<Pattern, Pattern>, Texture> textures;
    const auto found = textures.find({ground, paving});
    if (found != textures.end()) return found->second;
    return textures.try_emplace({ground, paving}, PaintPair(ground, paving), Texture::Sampling::Tiled).first->second;
}

} // namespace sixfold
