/*
 * Turns board cells into a continuous ground that can be asked for its height and colour at any
 * point, and into meshes. The constructor stamps roads, water, chasms and shade into `BlotField`s,
 * grids of soft blots that add up. `Height` and `GroundColor` blend those fields with noise and
 * the distance from the nearest cell. `GroundPieces` and `WaterMesh` sample the result on the same
 * uneven lattice from `Lines`, and `LatticeMesh` cuts it into triangles.
 */
#include "game/grid/biome_land.h"

#include "engine/render/noise.h"

namespace sixfold {
namespace {

/// Blots of this radius on neighbouring cells flow together and end at the cells' edges.
constexpr float kCellBlot = 0.56F;
// Cells count as discs of this radius, so a point 0.5 from a centre is on the board, while the
// corner of a lone cell, 0.71 away, is already 0.11 off it.
constexpr float kHalfCell = 0.6F;
constexpr float kRiverDepth = 0.42F;
constexpr float kPitDepth = 1.7F;
constexpr float kLightReach = 2.3F;

// Drops the height; from here on the `y` of a `Vec2` is the world's z.
Vec2 Level(Vec3 point) { return {point.x, point.z}; }

/// Two triangles for each square of a block of a lattice `stride` points wide that `wanted` accepts.
template <class Wanted>
Mesh LatticeMesh(const std::vector<Vertex>& lattice, int stride, int left, int top, int size, Wanted wanted) {
    Mesh mesh;
    // Maps a lattice point to its vertex in this mesh, so squares share corners: two side by side
    // take 6 vertices for their 12 indices.
    std::map<int, std::uint32_t> used;
    const int rows = Count(lattice) / stride;
    for (int row = top; row < std::min(top + size, rows - 1); ++row) {
        for (int column = left; column < std::min(left + size, stride - 1); ++column) {
            const int at = row * stride + column;
            // The corners go round the square, and both triangles below keep that direction.
            std::array corners{at, at + stride, at + stride + 1, at + 1};
            if (std::ranges::none_of(corners, wanted)) continue;
            // Cutting along the more level diagonal keeps shores smooth.
            const auto drop = [&](int a, int b) {
                return std::abs(lattice[corners[a]].position.y - lattice[corners[b]].position.y);
            };
            // Moving each corner on by one keeps the winding but makes the cut, which runs from
            // corner 0 to 2, follow the other diagonal.
            if (drop(0, 2) > drop(1, 3)) std::ranges::rotate(corners, corners.begin() + 1);
            for (const int corner : {0, 1, 2, 0, 2, 3}) {
                const auto [entry, added] = used.try_emplace(corners[corner], std::uint32_t(mesh.vertices.size()));
                if (added) mesh.vertices.push_back(lattice[corners[corner]]);
                mesh.indices.push_back(entry->second);
            }
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

} // namespace

void BlotField::Add(Vec3 centre, float radius, float strength) {
    // Allocates zeros on the first blot only. A field that never gets one stays empty, and `At`
    // answers 0 for it.
    values_.resize(std::size_t{kPoints} * kPoints);
    const Vec2 at = Level(centre) / kSpacing + Vec2{kPoints / 2.0F, kPoints / 2.0F};
    const float scale = radius / kSpacing;
    // At 2.2 radii a blot is down to exp(-4.84), under 1% of its strength, so the rest is left
    // out.
    const int reach = int(scale * 2.2F) + 1;
    for (int z = std::max(int(at.y) - reach, 0); z <= std::min(int(at.y) + reach, kPoints - 1); ++z) {
        for (int x = std::max(int(at.x) - reach, 0); x <= std::min(int(at.x) + reach, kPoints - 1); ++x) {
            const Vec2 offset = (Vec2{float(x), float(z)} - at) / scale;
            values_[z * kPoints + x] += strength * std::exp(-Dot(offset, offset));
        }
    }
}

float BlotField::At(Vec3 point) const {
    const Vec2 at = Level(point) / kSpacing + Vec2{kPoints / 2.0F, kPoints / 2.0F};
    if (values_.empty() || !Rect{0, 0, kPoints - 1, kPoints - 1}.Contains(at)) return 0;
    const int x = int(at.x), z = int(at.y);
    const auto along = [&](int row) {
        return Lerp(values_[row * kPoints + x], values_[row * kPoints + x + 1], at.x - float(x));
    };
    // Blends the four grid points around the place. At (2.25, 5.5) each row takes three quarters
    // of point 2 and a quarter of point 3, and rows 5 and 6 count half each.
    return Lerp(along(z), along(z + 1), at.y - float(z));
}

Land::Land(const Biome& biome, std::vector<BiomeCell> cells, int seed)
    : biome_(biome), cells_(std::move(cells)), seed_(seed) {
    for (const BiomeCell& cell : cells_) board_.Add(cell.position);
    for (const BiomeCell& cell : cells_) {
        if (cell.hasProp || cell.terrain == Terrain::Blocked) shade_.Add(cell.position, 0.55F);
        BlotField* field = nullptr;
        if (cell.terrain == Terrain::Road) field = &road_;
        if (cell.terrain == Terrain::Water) field = &water_;
        if (cell.terrain == Terrain::Pit) field = &pit_;
        // A bridge has no field of its own; what it spans goes on beneath the deck.
        if (cell.terrain == Terrain::Bridge) field = SpansPit(cell) ? &pit_ : &water_;
        if (!field) continue;
        field->Add(cell.position, kCellBlot);
        RunOn(cell, *field);
    }
}

bool Land::HasCellAt(Vec3 point) const {
    return std::ranges::any_of(cells_,
                               [&](const BiomeCell& cell) { return DistanceBetween(cell.position, point) < 0.75F; });
}

bool Land::SpansPit(const BiomeCell& bridge) const {
    // Other bridge cells are passed over, so the middle of a long bridge still finds what lies at
    // its ends. A tie, or a board with neither, counts as water.
    const auto nearest = [&](Terrain terrain) {
        float distance = kInfinity;
        for (const BiomeCell& cell : cells_) {
            if (cell.terrain == terrain) distance = std::min(distance, DistanceBetween(cell.position, bridge.position));
        }
        return distance;
    };
    return nearest(Terrain::Pit) < nearest(Terrain::Water);
}

void Land::RunOn(const BiomeCell& cell, BlotField& field) const {
    constexpr float kStep = 0.5F;
    for (const Vec3 way : {kRight, -kRight, kForward, -kForward}) {
        // Only the board's rim runs on. Looking two cells out keeps a gap one cell wide from
        // passing for the rim.
        if (HasCellAt(cell.position + way) || HasCellAt(cell.position + way * 2)) continue;
        const Vec3 aside = Cross(kUp, way);
        for (float run = 0.75F; run < biome_.haze; run += kStep) {
            // The second noise coordinate differs for each of the four ways but not between cells,
            // so neighbouring cells stray together and a broad river stays whole. The sway starts
            // small, at a factor of 0.6, and is capped at 4 from a run of 5 on.
            const float wander = (Noise({run * 0.2F, way.x + 2 * way.z}, seed_) - 0.5F) * std::min(run * 0.8F, 4.0F);
            // Blots half a unit apart overlap, so 0.55 each adds up to about 1 along the middle,
            // as in a row of cells.
            field.Add(cell.position + way * run + aside * wander, kCellBlot + std::min(run * 0.03F, 0.25F), 0.55F);
        }
    }
}

float Land::DistanceFromBoard(Vec3 point) const {
    float nearest = kInfinity;
    for (const BiomeCell& cell : cells_) {
        const Vec2 offset = Level(cell.position - point);
        nearest = std::min(nearest, Dot(offset, offset));
    }
    return std::max(std::sqrt(nearest) - kHalfCell, 0.0F);
}

// Callers that already know the distance use the other overload, which saves a second pass over
// all cells.
float Land::Height(Vec3 point) const { return Height(point, DistanceFromBoard(point)); }

float Land::Height(Vec3 point, float distance) const {
    // The ground stays low on the side that the camera starts on.
    const float cameraSide = SmoothRamp(board_.max.x - 2, board_.max.x + 2, point.x);
    const float swell = RoughNoise(Level(point) * 0.16F, seed_ + 5);
    // Zero up to 0.6 from the board, which keeps the board itself free of hills; the far land
    // reaches 1.22 at a distance of 16.
    const float rise = SmoothRamp(0.6F, 4, distance) * 0.22F + SmoothRamp(3, 16, distance);
    const float hill = biome_.hills * rise * swell * 2 * Lerp(1.0F, 0.3F, cameraSide);
    const float shore = Water(point), brink = Pit(point);
    // Hills fade out towards water and chasms, so the beds are cut from level ground.
    const float valley = SmoothRamp(0.5F, 0.02F, std::max(shore, brink));
    // The thresholds keep cells beside water level: one with water on all eight sides gets only
    // about 0.17 at its centre, below the 0.2 where the bed begins to sink.
    return hill * valley - kRiverDepth * SmoothRamp(0.2F, 0.95F, shore) - kPitDepth * SmoothRamp(0.4F, 0.8F, brink);
}

// The colour's alpha is the strength of the light.
void Land::AddLight(Vec3 point, Color color) { lights_.push_back({point, color}); }

Color Land::GroundColor(Vec3 point, float distance, float steepness) const {
    const Vec2 place = Level(point);
    const float ragged = Noise(place * 1.7F, seed_ + 1) - 0.5F;
    // The layers go on in order, each over the last: ground, patches, wild land, road, bank. Shade
    // and depth then darken the result.
    Color color = Lerp(biome_.ground, biome_.groundLight, SmoothRamp(0.3F, 0.7F, RoughNoise(place * 0.3F, seed_)));
    color = Lerp(color, biome_.patches, SmoothRamp(0.6F, 0.74F, RoughNoise(place * 0.42F, seed_ + 9)) * 0.85F);
    const Color wild = Shaded(biome_.wild, 0.85F + 0.3F * RoughNoise(place * 0.35F, seed_ + 3));
    color = Lerp(color, wild, SmoothRamp(-0.05F, 0.5F, distance * (1 + ragged)) * 0.9F);
    color = Lerp(color, Shaded(biome_.road, Lerp(1.0F, 0.75F, distance * 2)),
                 SmoothRamp(0.2F, 0.62F, Road(point) * (1 + ragged * 0.5F)));
    color =
        Lerp(color, biome_.bank,
             std::max(SmoothRamp(0.1F, 0.4F, std::max(Water(point), Pit(point))), SmoothRamp(0.12F, 0.3F, steepness)));
    // Needs the point at its real height. The floor of a chasm keeps only 7% of its colour.
    const float depth = SmoothRamp(-0.1F, -kPitDepth * 0.8F, point.y);
    return Shaded(color, (1 - 0.32F * Clamp01(shade_.At(point))) * (1 - 0.93F * depth));
}

Vertex Land::GroundVertex(Vec3 point, float distance, Vec3 normal) const {
    Color color = GroundColor(point, distance, 1 - normal.y);
    float glow = 0;
    for (const GroundLight& light : lights_) {
        // Squaring makes the light fall off fast: halfway to its reach a quarter is left.
        const float near = Clamp01(1 - DistanceBetween(point, light.point) / kLightReach);
        color = Lerp(color, light.color, near * near * light.color.a);
        glow += near * near * light.color.a;
    }
    // Glowing water lights its shores.
    const float shore = SmoothRamp(0.02F, 0.6F, Water(point)) * biome_.waterGlow * 0.6F;
    color = Lerp(color, biome_.deeps, shore);
    const float road = SmoothRamp(0, 0.85F, Road(point));
    const float paved = biome_.pavedBoard ? SmoothRamp(1, 0, distance) * (1 - road) : road;
    const PackedColor finish = Pack({glow + shore, paved, 0, 0});
    // Mixing in lights can change the alpha, so it is set back to 1.
    return {
        .position = point, .normal = normal, .color = Pack(color.WithAlpha(1)), .glow = finish[0], .paving = finish[1]};
}

std::vector<float> Land::Lines(float from, float to) const {
    constexpr float kFineStep = 0.4F, kMargin = 1.6F, kGrowth = 1.17F;
    const int steps = int((to - from + 2 * kMargin) / kFineStep) + 1;
    std::vector<float> lines;
    for (int i = 0; i <= steps; ++i) lines.push_back(from - kMargin + kFineStep * float(i));
    // Measured from the board's middle, this is where `AddSunAndAir` ends the haze, so the land
    // runs out about where it can no longer be seen.
    const float reach = biome_.haze + board_.Size().Length() / 2;
    // Beyond the fine part the steps grow by 17% each, 0.4, 0.47, 0.55, which spares vertices far
    // out. Adding at both ends keeps the lines in rising order.
    for (float step = kFineStep; lines.back() < (from + to) / 2 + reach; step *= kGrowth) {
        lines.insert(lines.begin(), lines.front() - step);
        lines.push_back(lines.back() + step);
    }
    return lines;
}

std::vector<SceneryPiece> Land::GroundPieces() const {
    constexpr int kPatchSize = 12;
    const std::vector<float> xs = Lines(board_.min.x, board_.max.x), zs = Lines(board_.min.z, board_.max.z);
    const int columns = Count(xs), rows = Count(zs);
    std::vector<Vec3> points;
    std::vector<float> distances;
    for (const float z : zs) {
        for (const float x : xs) {
            distances.push_back(DistanceFromBoard({x, 0, z}));
            points.push_back({x, Height({x, 0, z}, distances.back()), z});
        }
    }

    // Clamping lets points on the rim take their slope from the one side they have.
    const auto at = [&](int column, int row) {
        return points[Clamp(row, 0, rows - 1) * columns + Clamp(column, 0, columns - 1)];
    };
    std::vector<Vertex> lattice;
    for (int i = 0; i < Count(points); ++i) {
        const int column = i % columns, row = i / columns;
        // The z difference comes first so that the normal points up; swapped, flat ground would
        // count as steep.
        const Vec3 normal = Cross(at(column, row + 1) - at(column, row - 1), at(column + 1, row) - at(column - 1, row));
        lattice.push_back(GroundVertex(points[i], distances[i], normal.Normalized()));
    }

    std::vector<SceneryPiece> pieces;
    for (int top = 0; top < rows - 1; top += kPatchSize) {
        for (int left = 0; left < columns - 1; left += kPatchSize) {
            // Patches repeat the vertices along their seams, but with normals taken from the whole
            // lattice, so no edge shows in the shading.
            Mesh patch = LatticeMesh(lattice, columns, left, top, kPatchSize, [](int /*corner*/) { return true; });
            pieces.push_back({.mesh = std::make_shared<Mesh>(std::move(patch)),
                              .material = biome_.groundMaterial.Get(),
                              .castShadows = false});
        }
    }
    return pieces;
}

Mesh Land::WaterMesh() const {
    const std::vector<float> xs = Lines(board_.min.x, board_.max.x), zs = Lines(board_.min.z, board_.max.z);
    const std::uint8_t glow = Pack({biome_.waterGlow, 0, 0, 0})[0];
    std::vector<Vertex> lattice;
    for (const float z : zs) {
        for (const float x : xs) {
            const Vec3 point{x, kWaterLevel, z};
            const Color color = Lerp(biome_.shallows, biome_.deeps, SmoothRamp(0.35F, 1.05F, Water(point)));
            lattice.push_back({.position = point, .color = Pack(color), .glow = glow});
        }
    }
    // One wet corner keeps the whole square, so the sheet reaches a little under the shore.
    const auto isWet = [&](int corner) { return Water(lattice[corner].position) > 0.4F; };
    // The size is larger than either side of the lattice, and `LatticeMesh` cuts it down, so one
    // mesh covers it all.
    return LatticeMesh(lattice, Count(xs), 0, 0, Count(lattice), isWet);
}

} // namespace sixfold
