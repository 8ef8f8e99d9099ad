#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/listed.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace sixfold {

class StaticBatch;

/// A mesh standing still in the world.
struct SceneryPiece {
    std::shared_ptr<const Mesh> mesh;
    Mat4 matrix;
    Color tint = kWhite;
    const Material* material = nullptr; ///< Null is plain lit. Must outlive the scenery.
    bool castShadows = true;
    bool small = false; ///< Left out at low quality.
};

/// Many static meshes without an object each, listed only when the scene is first drawn.
class Scenery final : public Listed<Scenery> {
public:
    static void Describe(Schema<Scenery>& /*schema*/) {}

    StaticBatch& Batch();

    /// Gives the pieces, in the object's space.
    std::function<std::vector<SceneryPiece>()> build;

private:
    std::shared_ptr<StaticBatch> batch_;
};

} // namespace sixfold
