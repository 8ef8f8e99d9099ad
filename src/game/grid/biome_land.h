#pragma once

#include "engine/render/scenery.h"
#include "game/grid/biome.h"

namespace sixfold {

/// A quantity over the ground, made of soft round blots.
class BlotField {
public:
    /// A blot is `strength` at its centre and about a third of that at `radius`.
    void Add(Vec3 centre, float radius, float strength = 1);
    float At(Vec3 point) const;

private:
    static constexpr float kSpacing = 0.2F;
    static constexpr int kPoints = 400;

    std::vector<float> values_;
};

/// The shape and colour of the country around one board. Everything follows from the cells and the seed.
class Land {
public:
    static constexpr float kWaterLevel = -0.13F;

    Land(const Biome& biome, std::vector<BiomeCell> cells, int seed);

    const Biome& GetBiome() const { return biome_; }
    const std::vector<BiomeCell>& Cells() const { return cells_; }
    int Seed() const { return seed_; }
    /// Around the centres of the cells.
    const Bounds& Board() const { return board_; }

    /// 0 on the board.
    float DistanceFromBoard(Vec3 point) const;
    float Height(Vec3 point) const;
    // From 0 to about 1.
    float Water(Vec3 point) const { return water_.At(point); }
    float Road(Vec3 point) const { return road_.At(point); }
    float Pit(Vec3 point) const { return pit_.At(point); }

    /// Darkens the ground beneath something that stands on it.
    void AddShade(Vec3 point, float radius) { shade_.Add(point, radius); }
    void AddLight(Vec3 point, Color color);

    /// In patches, so that those out of sight can be skipped.
    std::vector<SceneryPiece> GroundPieces() const;
    Mesh WaterMesh() const;

private:
    struct GroundLight {
        Vec3 point;
        Color color;
    };

    bool HasCellAt(Vec3 point) const;
    /// Carries a river or road that meets the board's edge on into the distance.
    void RunOn(const BiomeCell& cell, BlotField& field) const;
    bool SpansPit(const BiomeCell& bridge) const;
    float Height(Vec3 point, float distance) const;
    Color GroundColor(Vec3 point, float distance, float steepness) const;
    Vertex GroundVertex(Vec3 point, float distance, Vec3 normal) const;
    /// Where the mesh has its lines along one axis: close together over the board and ever wider beyond.
    std::vector<float> Lines(float from, float to) const;

    const Biome& biome_;
    std::vector<BiomeCell> cells_;
    int seed_;
    Bounds board_;
    BlotField water_;
    BlotField road_;
    BlotField pit_;
    BlotField shade_;
    std::vector<GroundLight> lights_;
};

/// Bridges, tangles and all that the biome strews about. Adds their shade and light to `land`.
std::vector<SceneryPiece> PlaceScenery(Land& land);

} // namespace sixfold
