#pragma once

#include <vector>

#include "engine/render/sprite_shape.h"
#include "engine/render/view.h"

namespace sixfold {

class LineRenderer;
class Projector;
struct ParticleLook;

/// Everything see-through and unlit in one view, as triangles over the sprite atlas. Colours are multiplied by alpha,
/// which lets things that cover and things that add light share one draw call.
class BlendList {
public:
    struct Corner {
        Vec3 position;
        Vec2 place;
        PackedColor color;
    };
    /// Consecutive indices that are drawn alike.
    struct Run {
        std::size_t firstIndex = 0;
        std::size_t count = 0;
        bool textured = false;
        bool overEverything = false;
    };

    void Begin(const View& view);
    void AddMesh(const PosedMesh& posed);
    /// The scene's particles, lines, decals and contact shadows. `sunlight` is the way the sun shines.
    void AddSceneEffects(Vec3 sunlight);
    /// Puts the triangles in drawing order.
    void Finish();

    const std::vector<Corner>& Corners() const { return corners_; }
    const std::vector<std::uint32_t>& Indices() const { return sorted_; }
    const std::vector<Run>& Runs() const { return runs_; }
    /// Each thing of the list on its own, in drawing order; `firstIndex` is within `Indices`.
    const std::vector<Run>& Pieces() const { return pieces_; }

private:
    struct Item {
        int order = 0;
        float distance = 0;
        Run run;
    };
    struct Paint {
        SpriteShape sprite;
        Color color;
        float additive = 0;
        int order = 0;
    };

    void AddQuad(Vec3 centre, Vec3 right, Vec3 up, const Paint& paint);
    void AddRibbon(const std::vector<Vec3>& points, float width, const Paint& paint);
    void AddParticle(const ParticleLook& look);
    void AddLine(const LineRenderer& line);
    void AddDecal(const Projector& decal);
    void AddContactShadow(const MeshRenderer& renderer, Vec3 sunlight);
    /// Makes an item of the indices added since the last one.
    void EndItem(Vec3 centre, int order, bool textured, bool overEverything = false);

    View view_;
    std::vector<Corner> corners_;
    std::vector<std::uint32_t> indices_;
    std::vector<Item> items_;
    std::vector<std::uint32_t> sorted_;
    std::vector<Run> runs_;
    std::vector<Run> pieces_;
};

} // namespace sixfold
