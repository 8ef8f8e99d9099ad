/*
 * Builds the objects of a landscape around a board and puts biome models on single objects.
 * `DressBoard` filters and measures the cells, then hands them to one `LazyLand` shared by the
 * scenery and water callbacks, so ground and water come from the same `Land`, worked out once by
 * whichever callback runs first. Sun, air and weather need no land and are set up at once.
 * `Clearing` makes up a disc of cells and takes the same path.
 */
#include "game/grid/biome.h"

#include "engine/data/schema.h"
#include "engine/render/atmosphere.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/noise.h"
#include "game/frontend/device_switches.h"
#include "game/frontend/scene_effects.h"
#include "game/grid/biome_land.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

const RegisterAssets<Biome> registeredAssets;
const RegisterComponents<Clearing> registered;

/// Works the land out when it is first drawn, so a battle without a screen never pays for it.
class LazyLand {
public:
    LazyLand(Asset<Biome> biome, std::vector<BiomeCell> cells, int seed)
        : biome_(biome), cells_(std::move(cells)), seed_(seed) {}

    // The first call moves the cells into the land and leaves `cells_` spent, so a land that was
    // dropped could not be built again.
    Land& Get() {
        if (!land_) land_.emplace(*biome_, std::move(cells_), seed_);
        return *land_;
    }

private:
    Asset<Biome> biome_;
    std::vector<BiomeCell> cells_;
    int seed_;
    std::optional<Land> land_;
};

void AddSunAndAir(Ref<Object> root, const Biome& biome, const Bounds& board) {
    const Ref<Object> sunObject = Object::Create("Sun", root);
    sunObject->SetRotation(Quat::Euler(biome.sunAngles));
    const Ref<Light> sun = sunObject->Add<Light>();
    sun->color = biome.sun;
    sun->intensity = 0.75F;

    // Half the diagonal between the outermost cell centres. Centres 12 by 16 apart give 10, so
    // with the default haze of 17 the haze runs from 7.5 to 27 and shadows reach 18.
    const float radius = board.Size().Length() / 2;
    const Ref<Atmosphere> air = root->Add<Atmosphere>();
    air->sky = biome.sky;
    air->horizon = biome.horizon;
    air->ambientAbove = biome.ambientAbove;
    air->ambientBelow = biome.ambientBelow;
    air->centre = board.Centre();
    air->shadowRadius = radius + 8;
    air->hazeStart = radius * 0.75F;
    air->hazeEnd = radius + biome.haze;
    air->fogColor = biome.fog;
    air->fogStart = 5;
    air->fogEnd = 26;
}

void AddWeather(Ref<Object> root, const Biome& biome, const Bounds& board) {
    constexpr float kMargin = 6;
    const Ref<Object> object = Object::Create("Weather", root);
    object->SetPosition(board.Centre());
    const Ref<ParticleSystem> weather = object->Add<ParticleSystem>();
    weather->emitters = biome.weather;
    // These are the system's own copies, so stretching them leaves the biome as it was for the
    // next board.
    for (Emitter& emitter : weather->emitters)
        emitter.box = {board.Size().x + kMargin, emitter.box.y, board.Size().z + kMargin};
    weather->loop = true;
    weather->prewarm = true;
    weather->Play();
    object->Add<ToggleParticleEffect>();
}

void AddWater(Ref<Object> root, const Biome& biome, const std::shared_ptr<LazyLand>& land) {
    constexpr float kCurrent = 0.025F;
    const Ref<Object> object = Object::Create("Water", root);
    const Ref<MeshRenderer> renderer = object->Add<MeshRenderer>();
    renderer->material = biome.waterMaterial;
    renderer->castShadows = false;
    // The callback owns a share of the land, which keeps it alive after `DressBoard` returns.
    renderer->meshSource = [land] { return std::make_shared<Mesh>(land->Get().WaterMesh()); };
    object->Add<AnimatedUVs>()->scrollSpeed = kCurrent;
}

} // namespace

void Codec<Scatter>::Read(Scatter& scatter, const DataNode& node, const ReadContext& context) {
    // Each square unit that is strewn costs a look, and the ground reaches as far beyond the board as `distance`.
    constexpr float kMostDensity = 100;
    constexpr float kFarthest = 200;
    TypeInfoOf<Scatter>().Read(&scatter, node, context);
    // Written as a negation so that NaN fails too: it compares false with everything.
    if (!(scatter.density >= 0 && scatter.density <= kMostDensity)) {
        node["density"].Fail(fmt::format("a density of {} is not within 0..{}", scatter.density, kMostDensity));
    }
    if (!(scatter.distance.y <= kFarthest)) {
        node["distance"].Fail(fmt::format("scenery can lie no further than {} from the board", kFarthest));
    }
}

// `Codec<Scatter>::Read` looks up "density" and "distance" again to report a bad value, so a new
// name for either must be changed there as well.
void Scatter::Describe(Schema<Scatter>& schema) {
    schema.Field("models", &Scatter::models)
        .Field("density", &Scatter::density)
        .Field("distance", &Scatter::distance)
        .Field("scale", &Scatter::scale)
        .Field("clumping", &Scatter::clumping)
        .Field("room", &Scatter::room)
        .Field("aligned", &Scatter::aligned)
        .Field("onWater", &Scatter::onWater)
        .Field("light", &Scatter::light);
}

void Biome::Describe(Schema<Biome>& schema) {
    schema.Field("halfCover", &Biome::halfCover)
        .Field("fullCover", &Biome::fullCover)
        .Field("halfWall", &Biome::halfWall)
        .Field("fullWall", &Biome::fullWall)
        .Field("doorFrame", &Biome::doorFrame)
        .Field("door", &Biome::door)
        .Field("leverBase", &Biome::leverBase)
        .Field("leverHandle", &Biome::leverHandle)
        .Field("exitMarker", &Biome::exitMarker)
        .Field("bridge", &Biome::bridge)
        .Field("blocked", &Biome::blocked)
        .Field("palette", &Biome::palette)
        .Field("footing", &Biome::footing)
        .Field("ambience", &Biome::ambience)
        .Field("groundMaterial", &Biome::groundMaterial)
        .Field("ground", &Biome::ground)
        .Field("groundLight", &Biome::groundLight)
        .Field("patches", &Biome::patches)
        .Field("wild", &Biome::wild)
        .Field("road", &Biome::road)
        .Field("bank", &Biome::bank)
        .Field("hills", &Biome::hills)
        .Field("pavedBoard", &Biome::pavedBoard)
        .Field("waterMaterial", &Biome::waterMaterial)
        .Field("shallows", &Biome::shallows)
        .Field("deeps", &Biome::deeps)
        .Field("waterGlow", &Biome::waterGlow)
        .Field("sun", &Biome::sun)
        .Field("sunAngles", &Biome::sunAngles)
        .Field("ambientAbove", &Biome::ambientAbove)
        .Field("ambientBelow", &Biome::ambientBelow)
        .Field("sky", &Biome::sky)
        .Field("horizon", &Biome::horizon)
        .Field("fog", &Biome::fog)
        .Field("haze", &Biome::haze)
        .Field("scenery", &Biome::scenery)
        .Field("weather", &Biome::weather);
}

Ref<Object> DressBoard(Asset<Biome> biome, std::vector<BiomeCell> cells, int seed) {
    // Holes go before anything is measured. Kept, they would count as board in `Land`, which would
    // flatten the hills there and stop rivers from running into them.
    std::erase_if(cells, [](const BiomeCell& cell) { return cell.terrain == Terrain::Outside; });
    // With no cells at all, the distance to the board would be infinite, so one default cell takes
    // their place.
    if (cells.empty()) cells.emplace_back();
    Bounds board;
    for (const BiomeCell& cell : cells) board.Add(cell.position);
    // This and the bounds must be worked out before the cells are moved away below. A bridge
    // counts even over a chasm, since only `Land` settles what it spans.
    const bool hasWater = std::ranges::any_of(
        cells, [](const BiomeCell& cell) { return cell.terrain == Terrain::Water || cell.terrain == Terrain::Bridge; });

    const Ref<Object> root = Object::Create("Landscape");
    const auto land = std::make_shared<LazyLand>(biome, std::move(cells), seed);
    root->Add<Scenery>()->build = [land] {
        // Scenery comes before the ground: a light given to the land through `AddLight` colours
        // only vertices made after it.
        std::vector<SceneryPiece> pieces = PlaceScenery(land->Get());
        std::ranges::move(land->Get().GroundPieces(), std::back_inserter(pieces));
        return pieces;
    };
    AddSunAndAir(root, *biome, board);
    AddWeather(root, *biome, board);
    if (hasWater) AddWater(root, *biome, land);
    return root;
}

void AddProp(Ref<Object> object, const Biome& biome, Asset<Model> model, bool isStatic) {
    // An object that already has a renderer keeps it, so a second call replaces the look instead
    // of adding another.
    const Ref<MeshRenderer> renderer = object->GetOrAdd<MeshRenderer>();
    renderer->model = model;
    renderer->palette = biome.palette;
    renderer->isStatic = isStatic;
    renderer->ForgetMesh();
}

void AddCover(Ref<Object> object, const Biome& biome, bool full) {
    const std::vector<Asset<Model>>& models = full ? biome.fullCover : biome.halfCover;
    if (models.empty()) return;
    const Vec3 position = object->Position();
    // The seed is the position in eighths of a unit, so the same place gets the same look each
    // time. At x = 2, z = 3 it is 16 * 1009 + 24 = 16168. Negative sums wrap round in the unsigned
    // cast, which is well defined.
    Dice dice(std::uint32_t(RoundToInt(position.x * 8) * 1009 + RoundToInt(position.z * 8)));
    const Ref<Object> look = Object::Create("Look", object);
    look->layer = object->layer;
    // Roughly square to the board, which suits crates as well as rocks.
    look->SetRotation(Quat::Euler(0, float(dice.Index(4)) * 90 + dice.Signed() * 16, 0));
    AddProp(look, biome, models[dice.Index(models.size())]);
}

void Clearing::Describe(Schema<Clearing>& schema) {
    schema.Field("biome", &Clearing::biome)
        .Field("radius", &Clearing::radius)
        .Field("pavedRadius", &Clearing::pavedRadius)
        .Field("seed", &Clearing::seed);
}

void Clearing::OnWake() {
    std::vector<BiomeCell> cells;
    // Cutting off the fraction loses no cell, as whole coordinates beyond it lie outside the
    // radius anyway. With radius 5 the cell at (3, 4) is exactly 5 away and stays, while (4, 4) is
    // dropped.
    const int reach = TruncateToInt(radius);
    for (int x = -reach; x <= reach; ++x) {
        for (int z = -reach; z <= reach; ++z) {
            const Vec3 position{float(x), 0, float(z)};
            if (position.Length() > radius) continue;
            // The comparison is strict so that a `pavedRadius` of 0 paves nothing, not even the
            // middle cell.
            cells.push_back({position, position.Length() < pavedRadius ? Terrain::Road : Terrain::Ground});
        }
    }
    DressBoard(biome, std::move(cells), seed)->SetParent(object());
}

} // namespace sixfold
