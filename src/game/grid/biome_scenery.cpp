/*
 * Chooses what stands on and around a board, in one pass that PlaceScenery starts: first a piece
 * for bridge and blocked cells, then the scatters of the biome in their listed order. A scatter
 * proposes points, either in rows along the board's sides or on a jittered grid, and Plant accepts
 * or drops each of them. Accepted pieces with room claim a plot that later land pieces must keep
 * clear of, so earlier scatters get the first choice of ground. One Dice seeded from the land
 * serves all random choices, so an added, removed or reordered draw changes everything placed
 * after it.
 */
#include "engine/render/noise.h"
#include "game/grid/biome_land.h"

namespace sixfold {
namespace {

/// Decides where each piece of scenery stands.
class Planter {
public:
    explicit Planter(Land& land) : land_(land), biome_(land.GetBiome()), dice_(land.Seed()) {}

    // Pieces for bridge and blocked cells go straight to Add, so they face no test of clearance or
    // height and claim no plot. The result is moved out at the end, which leaves the Planter good
    // for one call.
    std::vector<SceneryPiece> PlantAll() {
        for (const BiomeCell& cell : land_.Cells()) {
            if (cell.terrain == Terrain::Bridge && biome_.bridge) AddBridge(cell);
            if (cell.terrain == Terrain::Blocked && !biome_.blocked.empty()) {
                Add(Pick(biome_.blocked), {cell.position, AnyYaw()});
            }
        }
        for (const Scatter& scatter : biome_.scenery) {
            if (scatter.models.empty()) continue;
            if (scatter.aligned) LineUp(scatter);
            else Strew(scatter);
        }
        return std::move(pieces_);
    }

private:
    struct Plot {
        Vec3 centre;
        float radius;
    };

    Quat AnyYaw() { return Quat::Euler(0, dice_.Between(0, 360), 0); }
    // Needs a list that is not empty, which the callers check beforehand.
    std::shared_ptr<const Mesh> Pick(const std::vector<Asset<Model>>& models) {
        return models[dice_.Index(models.size())]->GetMesh(biome_.palette);
    }

    // The tint varies a little from piece to piece: a shade of 1 with a warmth of 0.05 gives
    // (1.05, 1, 0.95). The returned reference points into `pieces_` and holds only until the next
    // Add, which may reallocate the vector.
    SceneryPiece& Add(std::shared_ptr<const Mesh> mesh, const Pose& pose) {
        const float shade = dice_.Between(0.86F, 1.08F), warmth = dice_.Signed() * 0.05F;
        return pieces_.emplace_back(
            SceneryPiece{std::move(mesh), Mat4::From(pose), {shade + warmth, shade, shade - warmth}});
    }

    /// The deck lies along the axis on which more of its neighbours are dry.
    void AddBridge(const BiomeCell& bridge) {
        float alongX = 0;
        for (const BiomeCell& cell : land_.Cells()) {
            const Vec3 offset = cell.position - bridge.position;
            if (offset.Length() > 1.1F) continue;
            const bool gap = cell.terrain == Terrain::Water || cell.terrain == Terrain::Pit;
            // A dry neighbour votes for its own axis and a gap for the other. With water at x = 1
            // and x = -1 and ground at z = 1 and z = -1, each of the four adds -1, and the sum of
            // -4 turns the deck by 90 degrees. The bridge's own offset is zero and adds nothing.
            alongX += (offset.x * offset.x - offset.z * offset.z) * (gap ? -1.0F : 1.0F);
        }
        // Decks of neighbouring cells overlap, and would flicker at one height.
        const Vec3 sunk = kUp * -dice_.Between(0, 0.008F);
        Add(biome_.bridge->GetMesh(biome_.palette), {bridge.position + sunk, Quat::Euler(0, alongX > 0 ? 0 : 90, 0)});
    }

    void Strew(const Scatter& scatter) {
        const Bounds& board = land_.Board();
        const float margin = scatter.distance.y + 1;
        // One candidate for each cell of the grid gives the density wanted: 4 per unit of area
        // means a spacing of 0.5. The floor of 0.001 avoids a division by zero and caps the
        // spacing at about 32.
        const float spacing = 1 / std::sqrt(std::max(scatter.density, 0.001F));
        const int groveSeed = land_.Seed() + int(dice_.Index(1000));
        for (float x = board.min.x - margin; x < board.max.x + margin; x += spacing) {
            for (float z = board.min.z - margin; z < board.max.z + margin; z += spacing) {
                const Vec3 point = Vec3{x, 0, z} + Vec3{dice_.Signed(), 0, dice_.Signed()} * (spacing / 2);
                const float grove = SmoothRamp(0.35F, 0.6F, Noise({point.x * 0.33F, point.z * 0.33F}, groveSeed));
                // Without clumping the threshold is 1 whatever the noise says; with full clumping
                // it is the grove value itself. A clumping of 0.5 where the grove is 0.2 keeps the
                // point for draws up to 0.6.
                if (dice_.Next() > Lerp(1.0F, grove, scatter.clumping)) continue;
                const float distance = land_.DistanceFromBoard(point);
                if (distance >= scatter.distance.x && distance <= scatter.distance.y) Plant(scatter, point, AnyYaw());
            }
        }
    }

    void LineUp(const Scatter& scatter) {
        const Bounds& board = land_.Board();
        // The minimum keeps the step above zero for scatters that need no room.
        const float spacing = std::max(scatter.room * 2, 0.5F);
        for (const Vec3 out : {-kRight, kForward, -kForward, kRight}) {
            const Vec3 along = Cross(kUp, out);
            // The bounds run through the centres of the outer cells, so half a cell more reaches
            // the edge of the board. A side 6 long gives a `length` of 3.5.
            const float depth = std::abs(Dot(board.Size(), out)) / 2 + 0.5F,
                        length = std::abs(Dot(board.Size(), along)) / 2 + 0.5F;
            const int places = int((length + scatter.distance.x) * 2 / spacing);
            for (int i = 0; i < places; ++i) {
                if (dice_.Next() > scatter.density) continue;
                // Centres the row on the middle of the side: four places at a spacing of 1 lie at
                // -1.5, -0.5, 0.5 and 1.5.
                const float offset = (float(i) - float(places - 1) / 2) * spacing;
                Plant(scatter, board.Centre() + out * (depth + dice_.Between(scatter.distance)) + along * offset,
                      Quat::Looking(-out));
            }
        }
    }

    /// How tall something may stand without hiding the board, least of all on the side the camera starts on.
    float Headroom(Vec3 point) const {
        const float distance = land_.DistanceFromBoard(point);
        const Bounds& board = land_.Board();
        const bool inFront = point.x > board.max.x && point.z > board.min.z - 2 && point.z < board.max.z + 2;
        // Two units from the board this allows 1.5 in front, against 3.2 on the other sides.
        if (inFront) return 0.3F + 0.6F * distance;
        return distance > 0 ? 0.7F + 1.25F * distance : 0.3F;
    }

    bool IsClear(Vec3 point, float room, bool onWater) const {
        constexpr float kOverlap = 0.95F;
        // On water only the depth of the water and the distance to bridges count; plots are not
        // consulted.
        if (onWater)
            return land_.Water(point) > 0.7F && std::ranges::none_of(land_.Cells(), [&](const BiomeCell& cell) {
                       return cell.terrain == Terrain::Bridge && DistanceBetween(cell.position, point) < 0.8F;
                   });
        // Samples the centre and four points at 0.7 of the room, so that a wide piece does not
        // reach into a river, pit or road beside it. With no room all five fall on the centre.
        for (const Vec3 side : {Vec3{}, kRight, -kRight, kForward, -kForward}) {
            const Vec3 foot = point + side * (room * 0.7F);
            if (land_.Water(foot) > 0.3F || land_.Pit(foot) > 0.25F || land_.Road(foot) > 0.3F) return false;
        }
        return room == 0 || std::ranges::none_of(plots_, [&](const Plot& plot) {
                   // Plots may overlap slightly: two with a radius of 0.5 need 0.95 between their
                   // centres, not 1.
                   return DistanceBetween(plot.centre, point) < (plot.radius + room) * kOverlap;
               });
    }

    void Plant(const Scatter& scatter, Vec3 point, Quat rotation) {
        // The scale and the model are drawn before the tests, so a rejected point uses up draws
        // too.
        const float scale = dice_.Between(scatter.scale), room = scatter.room * scale;
        const std::shared_ptr<const Mesh> mesh = Pick(scatter.models);
        if (!IsClear(point, room, scatter.onWater)) return;
        const float footY = scatter.onWater ? Land::kWaterLevel : land_.Height(point);
        // Half the ground's height counts towards the limit. A model 1.5 high on ground at 0.4
        // comes to 1.7, which is too much half a unit behind the board, where 1.325 is allowed,
        // but fits at one unit, where 1.95 is.
        if (footY * 0.5F + mesh->bounds.max.y * scale > Headroom(point)) return;

        const Vec3 foot = point + kUp * footY;
        SceneryPiece& piece = Add(mesh, {foot, rotation, kOne * scale});
        // A piece without room is small: it casts no shadow, claims no plot and leaves no shade on
        // the ground.
        piece.small = room == 0;
        piece.castShadows = !piece.small;
        // What is only scenery is kept duller than the cover on the board.
        if (scatter.light.a > 0) land_.AddLight(foot, scatter.light);
        else piece.tint = Shaded(piece.tint, Lerp(1.0F, 0.8F, land_.DistanceFromBoard(point) * 3));
        if (piece.small) return;
        // Keeps the point as it was before being raised to the ground, so the height of the land
        // does not affect the spacing.
        plots_.push_back({point, room});
        land_.AddShade(point, std::max(room, 0.3F));
    }

    Land& land_;
    const Biome& biome_;
    Dice dice_;
    std::vector<SceneryPiece> pieces_;
    std::vector<Plot> plots_;
};

} // namespace

std::vector<SceneryPiece> PlaceScenery(Land& land) { return Planter(land).PlantAll(); }

} // namespace sixfold
