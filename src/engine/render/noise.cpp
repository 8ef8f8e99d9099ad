/*
 * Makes smooth noise by hashing the four corners of a grid cell and blending between them, then
 * layers it at three scales.
 */
#include "engine/render/noise.h"

#include "engine/render/matrix.h"

namespace sixfold {

float Noise(Vec2 point, int seed, int period) {
    const Vec2 cell{std::floor(point.x), std::floor(point.y)};
    const Vec2 blend{SmoothRamp(0, 1, point.x - cell.x), SmoothRamp(0, 1, point.y - cell.y)};
    // In C++ -1 % 4 is -1, so the period is added before the second remainder, which gives 3.
    const auto wrap = [period](int value) { return period > 0 ? (value % period + period) % period : value; };
    const int x0 = wrap(int(cell.x)), x1 = wrap(int(cell.x) + 1);
    const int y0 = wrap(int(cell.y)), y1 = wrap(int(cell.y) + 1);
    return Lerp(Lerp(Hash01(x0, y0, seed), Hash01(x1, y0, seed), blend.x),
                Lerp(Hash01(x0, y1, seed), Hash01(x1, y1, seed), blend.x), blend.y);
}

float RoughNoise(Vec2 point, int seed, int period) {
    // The periods grow with the scaled points, so all three layers repeat together. The weights
    // add up to 1, which keeps the range of `Noise`.
    return 0.57F * Noise(point, seed, period) + 0.29F * Noise(point * 2.0F, seed + 1, period * 2) +
           0.14F * Noise(point * 4.0F, seed + 2, period * 4);
}

} // namespace sixfold
