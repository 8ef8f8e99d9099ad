#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/model.h"
#include "engine/render/particle_system.h"

namespace sixfold {

/// What the ground of a board cell looks like. Ground is level at y = 0 wherever a unit can stand.
enum class Terrain {
    Ground,
    Road,    ///< Paved or trodden.
    Water,   ///< The biome's liquid; at the board's edge it runs on into the landscape.
    Bridge,  ///< Water with a deck over it.
    Pit,     ///< A chasm.
    Blocked, ///< Ground under a low tangle that nobody can enter and that gives no cover.
    Outside, ///< A hole in the board's outline: ordinary landscape.
};

struct BiomeCell {
    Vec3 position;
    Terrain terrain = Terrain::Ground;
    bool hasProp = false; ///< Cover stands here, so the ground is shaded beneath it.
};

/// Things strewn over the landscape.
struct Scatter {
    static void Describe(Schema<Scatter>& schema);

    std::vector<Asset<Model>> models;
    float density = 0.1F; ///< Per square unit.
    Vec2 distance{1, 12}; ///< The nearest and farthest from the board's edge; from 0 it grows on the board too.
    Vec2 scale{0.8F, 1.25F};
    float clumping = 0.5F; ///< 0 is even; 1 leaves groves and glades.
    float room = 0;        ///< The radius it keeps to itself; 0 marks small things that cast no shadow.
    /// Stands in a row along the board's sides and faces it, as buildings do; `density` is the share of places taken.
    bool aligned = false;
    bool onWater = false;
    Color light = kTransparent; ///< Glows on the ground around it.
};

class DataNode;
struct ReadContext;
template <class T> struct Codec;
/// The fields of a `Scatter`, held to a density and a reach that a landscape can be strewn with in a moment.
template <> struct Codec<Scatter> {
    static void Read(Scatter& scatter, const DataNode& node, const ReadContext& context);
};

/// The look of a kind of country (`biome name:`).
struct Biome {
    static constexpr std::string_view kKind = "biome";
    static void Describe(Schema<Biome>& schema);

    // Models stand on y = 0 and fit a cell 1 across. Walls and doors are 1 long along x and centred on the origin.
    std::vector<Asset<Model>> halfCover;
    std::vector<Asset<Model>> fullCover;
    Asset<Model> halfWall;
    Asset<Model> fullWall;
    Asset<Model> doorFrame;
    Asset<Model> door; ///< A gate 1 high that opens by sinking into the ground.
    Asset<Model> leverBase;
    Asset<Model> leverHandle; ///< Upright; it is thrown by turning about x at the origin.
    Asset<Model> exitMarker;
    Asset<Model> bridge; ///< The deck of one cell, crossed along x.
    std::vector<Asset<Model>> blocked;
    Palette palette;     ///< Holds over the colours of all its models.
    std::string footing; ///< "sand", "mud", "stone" or "metal": for footsteps and dust.
    Asset<AudioClip> ambience;

    Asset<Material> groundMaterial;
    Color ground; ///< The board's ground drifts between this and the next two.
    Color groundLight;
    Color patches;
    Color wild; ///< The land beyond the board.
    Color road;
    Color bank; ///< Shores and steep slopes.
    float hills = 2;
    bool pavedBoard = false; ///< The whole board takes the material's paving, and roads its other pattern.

    Asset<Material> waterMaterial;
    Color shallows;
    Color deeps;
    float waterGlow = 0;

    Color sun;
    Vec3 sunAngles{48, 325, 0};
    Color ambientAbove;
    Color ambientBelow;
    Color sky;
    Color horizon;
    Color fog;
    float haze = 17; ///< How far beyond the board the land can still be made out.

    /// Placed in order, so list the largest first.
    std::vector<Scatter> scenery;
    /// Spread over the whole board, whatever their `box` says of x and z.
    std::vector<Emitter> weather;
};

/// Builds the land around a board: ground, water, bridges, scenery, sun, sky and weather, under a new object that
/// it returns. Tiles and their cover, walls, doors, levers and exits are the caller's: see `AddProp`.
Ref<Object> DressBoard(Asset<Biome> biome, std::vector<BiomeCell> cells, int seed);

/// Gives an object one of a biome's models in the biome's colours. Say `isStatic` for all that never moves.
void AddProp(Ref<Object> object, const Biome& biome, Asset<Model> model, bool isStatic = true);

/// `AddProp` with one of the biome's cover models, chosen by the object's position. The object must stand upright.
void AddCover(Ref<Object> object, const Biome& biome, bool full);

/// A round clearing in a biome, for scenes without a board.
class Clearing final : public Component {
public:
    static void Describe(Schema<Clearing>& schema);

    Asset<Biome> biome;
    float radius = 5;
    float pavedRadius = 0;
    int seed = 1;

protected:
    void OnWake() override;
};

} // namespace sixfold
