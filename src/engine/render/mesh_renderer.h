#pragma once

#include <functional>
#include <memory>
#include <span>

#include "engine/render/listed.h"
#include "engine/render/material.h"
#include "engine/render/model.h"

namespace sixfold {

/// Draws a model at its object. Shown and hidden by enabling and disabling it.
class MeshRenderer final : public Listed<MeshRenderer> {
public:
    static void Describe(Schema<MeshRenderer>& schema);

    /// The mesh to draw: `meshSource`'s, else `model`'s in `palette`'s colours. Null with neither.
    const std::shared_ptr<const Mesh>& GetMesh() const;
    /// Has the next `GetMesh` ask again, after `model`, `palette` or `meshSource` changed.
    void ForgetMesh() { mesh_.reset(); }

    /// The material in force: this renderer's own, else the shared one, else plain lit.
    const Material& GetMaterial() const;
    /// Switches to a shared material and drops this renderer's own.
    void SetMaterial(Asset<Material> shared);
    /// A copy of the material that only this renderer uses, made on the first call, to change freely.
    const std::shared_ptr<Material>& OwnMaterial();

    Asset<Model> model;
    Palette palette;
    Asset<Material> material;
    bool castShadows = true;
    /// Promises not to move or change while shown: it is merged with its like and its shadow is kept.
    bool isStatic = false;
    /// The radius of a soft spot of shade on the ground beneath the object; 0 for none.
    float contactShadow = 0;
    /// Only ornaments move it, bobbing or spinning in place, so a player waiting need not see every step of that.
    bool idlesInPlace = false;

    /// For a mesh made in code; asked once, and only when something is drawn.
    std::function<std::shared_ptr<const Mesh>()> meshSource;
    /// For a figure: one matrix per entry of `Mesh::bones`, from the mesh's space to the object's. Asked once for
    /// each frame that is drawn or, in the real-time loop, checked for changes; never otherwise.
    std::function<std::span<const Mat4>()> pose;

private:
    mutable std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> ownMaterial_;
};

} // namespace sixfold
